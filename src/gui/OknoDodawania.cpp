/*
 * Builds and serves the parts every add dialog shares: the screenshot preview panel with its
 * picture label, the Anuluj and Dodaj buttons, and checkable file-list lines. The ticks move
 * between a list and a vector of TPlikDoWyboru by row index only, so the list's lines must be
 * added in the same order as the vector's elements.
 */
#include "gui/OknoDodawania.h"

#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace woz::gui {

void TOknoDodawania::ZbudujPodglad() {
    pnZrzut = new QLabel("brak zdjęcia", this);
    pnZrzut->setObjectName("pnZrzut");
    pnZrzut->setFixedSize(144, 100);
    pnZrzut->setAlignment(Qt::AlignCenter);
    pnZrzut->setFrameShape(QFrame::Panel);
    pnZrzut->setFrameShadow(QFrame::Sunken);
    // The picture is a child of the 144×100 panel, set 2 px inside its frame at 140×96; while
    // hidden, the panel's caption shows.
    imgZrzut = new QLabel(pnZrzut);
    imgZrzut->setObjectName("imgZrzut");
    imgZrzut->setGeometry(2, 2, 140, 96);
    imgZrzut->setScaledContents(true);
    imgZrzut->setAutoFillBackground(true);
    imgZrzut->hide();
}

void TOknoDodawania::ZbudujPrzyciski(const QString& anuluj, const QString& dodaj) {
    btnAnuluj = Przycisk(anuluj, "btnAnuluj", this);
    btnOK = Przycisk(dodaj, "btnOK", this);
    btnOK->setDefault(true);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects the dialog too
    // finished is emitted on accept, reject and close alike, so the unpacked source is released
    // whatever the outcome.
    connect(this, &QDialog::finished, this, [this]() { zrodlo.reset(); });
}

bool TOknoDodawania::PokazPodglad(const std::filesystem::path& plik) {
    QImageReader czytnik(TekstSciezki(plik));
    // The format comes from the bytes, not the extension.
    czytnik.setDecideFormatFromContent(true);
    const QImage obraz = czytnik.read();
    // On a failed read the previous pixmap and its visibility stay as they were.
    if (obraz.isNull()) return false;
    imgZrzut->setPixmap(QPixmap::fromImage(obraz));
    imgZrzut->show();
    return true;
}

void TOknoDodawania::WyczyscPodglad() {
    imgZrzut->clear();
    imgZrzut->hide();
}

void TOknoDodawania::DodajLinie(QListWidget* lista, const TPlikDoWyboru& plik, const QString& tekst) {
    auto* linia = new QListWidgetItem(tekst, lista);
    linia->setToolTip(tekst);
    linia->setFlags(linia->flags() | Qt::ItemIsUserCheckable);
    linia->setCheckState(plik.zaznaczony ? Qt::Checked : Qt::Unchecked);
}

void TOknoDodawania::CzytajZaznaczenia(const QListWidget* lista, std::vector<TPlikDoWyboru>& pliki) {
    // Only indices that exist in both are copied: extra list lines are ignored, and a shorter list
    // leaves the remaining elements' flags untouched.
    for (std::size_t i = 0; i < pliki.size(); ++i)
        if (const auto* linia = lista->item(static_cast<int>(i)))
            pliki[i].zaznaczony = linia->checkState() == Qt::Checked;
}

void TOknoDodawania::PokazZaznaczenia(QListWidget* lista, const std::vector<TPlikDoWyboru>& pliki) {
    for (std::size_t i = 0; i < pliki.size(); ++i)
        if (auto* linia = lista->item(static_cast<int>(i)))
            linia->setCheckState(pliki[i].zaznaczony ? Qt::Checked : Qt::Unchecked);
}

// row gives -1 for an item that is not on chlbZrzuty, which is why callers check the range.
int TOknoDodawania::WierszZrzutu(QListWidgetItem* linia) const {
    return chlbZrzuty->row(linia);
}

} // namespace woz::gui
