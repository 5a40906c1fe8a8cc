#include "PomocGui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace woz::test {

void OdpowiedzNaOkno(std::function<void(QWidget*)> odpowiedz) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, odpowiedz]() {
        if (QWidget* okno = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            odpowiedz(okno);
        }
    });
    timer->start();
}

void KliknijWKomunikacie(const QString& przycisk, QString* tekst) {
    OdpowiedzNaOkno([przycisk, tekst](QWidget* okno) {
        auto* box = qobject_cast<QMessageBox*>(okno);
        if (!box) return;
        if (tekst) *tekst = box->text();
        for (auto* b : box->buttons())
            if (b->text().remove('&') == przycisk) {
                b->click();
                return;
            }
        qWarning("no button %s in the message box", qPrintable(przycisk));
        box->reject();
    });
}

} // namespace woz::test
