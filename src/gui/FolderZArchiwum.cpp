#include "gui/FolderZArchiwum.h"

#include "common/Liczebniki.h"
#include "gui/Wspolne.h"
#include "gui/Zadanie.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace woz::gui {

void PokazPominiete(QWidget* rodzic, const TZrodloModu& zrodlo) {
    const auto& pominiete = zrodlo.Rozpakowanie().pominiete;
    if (pominiete.empty()) return;
    QString tekst = "Tych plików z archiwum nie rozpakowano:\n";
    for (std::size_t i = 0; i < pominiete.size() && i < 10; ++i)
        tekst += "\n" + QString::fromStdString(pominiete[i].nazwa) + " — " +
                 QString::fromStdString(pominiete[i].powod);
    if (pominiete.size() > 10)
        tekst += "\n… i " + QString::fromStdString(Policz(static_cast<std::int64_t>(pominiete.size() - 10),
                                                          "inny", "inne", "innych"));
    PokazOstrzezenie(rodzic, tekst);
}

namespace {

class TUpuszczanie : public QObject {
  public:
    TUpuszczanie(QWidget* cel, std::function<void(const QString&)> a) : QObject(cel), akcja(std::move(a)) {}

  protected:
    bool eventFilter(QObject* obiekt, QEvent* e) override {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(e);
            if (Sciezka(d->mimeData()).isEmpty()) return false;
            d->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            const QString s = Sciezka(d->mimeData());
            if (s.isEmpty()) return false;
            d->acceptProposedAction();
            // The add dialog is modal: it opens once the drop itself has ended.
            QMetaObject::invokeMethod(
                this, [this, s]() { akcja(s); }, Qt::QueuedConnection);
            return true;
        }
        return QObject::eventFilter(obiekt, e);
    }

  private:
    // One local file or folder; anything else is not taken.
    static QString Sciezka(const QMimeData* m) {
        if (!m || !m->hasUrls() || m->urls().size() != 1 || !m->urls().front().isLocalFile()) return {};
        return m->urls().front().toLocalFile();
    }
    std::function<void(const QString&)> akcja;
};

} // namespace

void PrzyjmujUpuszczone(QWidget* cel, std::function<void(const QString&)> akcja) {
    if (auto* lista = qobject_cast<QAbstractScrollArea*>(cel)) cel = lista->viewport();
    cel->setAcceptDrops(true);
    cel->installEventFilter(new TUpuszczanie(cel, std::move(akcja)));
}

} // namespace woz::gui
