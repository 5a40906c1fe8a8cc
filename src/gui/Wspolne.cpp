#include "gui/Wspolne.h"

#include "common/Kodowanie.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace woz::gui {

QString Tekst(const std::string& cp1250) {
    return QString::fromStdString(Utf8Z1250(cp1250));
}

std::string Bajty(const QString& tekst) {
    return Cp1250ZUtf8(tekst.toStdString());
}

QString TekstSciezki(const std::filesystem::path& p) {
    auto u8 = p.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(u8.data()), static_cast<qsizetype>(u8.size()));
}

std::filesystem::path SciezkaZ(const QString& tekst) {
    QByteArray u = tekst.toUtf8();
    return std::filesystem::path(std::u8string(u.begin(), u.end()));
}

void PokazBlad(QWidget* rodzic, const std::exception& e) {
    PokazBlad(rodzic, QString::fromUtf8(e.what()));
}

void PokazBlad(QWidget* rodzic, const QString& tekst) {
    QMessageBox::critical(rodzic, "Błąd", tekst);
}

void PokazInformacje(QWidget* rodzic, const QString& tekst) {
    QMessageBox::information(rodzic, "Informacja", tekst);
}

void PokazOstrzezenie(QWidget* rodzic, const QString& tekst) {
    QMessageBox::warning(rodzic, "Ostrzeżenie", tekst);
}

bool SprawdzFolderGry(QWidget* rodzic, const std::filesystem::path& gra) {
    if (!gra.empty()) return true;
    PokazBlad(rodzic,
              "Nie wskazano folderu GTA San Andreas, więc nie ma czego zmienić. Uruchom program ponownie "
              "i wskaż plik gta_sa.exe.");
    return false;
}

namespace {
class TKlikniecie : public QObject {
  public:
    TKlikniecie(QWidget* w, std::function<void()> a) : QObject(w), akcja(std::move(a)) {}

  protected:
    bool eventFilter(QObject* obiekt, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            akcja();
            return true;
        }
        return QObject::eventFilter(obiekt, e);
    }

  private:
    std::function<void()> akcja;
};
} // namespace

void PodlaczKlikniecie(QWidget* w, std::function<void()> akcja) {
    w->installEventFilter(new TKlikniecie(w, std::move(akcja)));
}

QPushButton* Przycisk(const QString& tekst, const QString& nazwa, QWidget* rodzic) {
    auto* b = new QPushButton(tekst, rodzic);
    b->setObjectName(nazwa);
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* WierszPrzyciskow(std::initializer_list<QWidget*> przyciski) {
    auto* wiersz = new QHBoxLayout;
    wiersz->addStretch(1);
    for (auto* p : przyciski)
        wiersz->addWidget(p);
    return wiersz;
}

QToolButton* PlaskiPrzycisk(const QString& tekst, const QString& nazwa, QSize rozmiar, QWidget* rodzic,
                            bool pogrubiony) {
    auto* b = new QToolButton(rodzic);
    b->setObjectName(nazwa);
    b->setText(tekst);
    b->setAutoRaise(true);
    b->setFixedSize(rozmiar);
    if (pogrubiony) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

} // namespace woz::gui
