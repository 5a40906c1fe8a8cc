#include "PomocGui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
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

void ZapiszObraz(const std::filesystem::path& plik, int w, int h) {
    std::filesystem::create_directories(plik.parent_path());
    QImage obraz(w, h, QImage::Format_RGB32);
    obraz.fill(QColor::fromHsv((w * 37) % 360, 200, 220));
    const auto u8 = plik.u8string();
    const QString sciezka = QString::fromUtf8(reinterpret_cast<const char*>(u8.data()), qsizetype(u8.size()));
    if (!obraz.save(sciezka)) qFatal("cannot save %s", qPrintable(sciezka));
}

} // namespace woz::test
