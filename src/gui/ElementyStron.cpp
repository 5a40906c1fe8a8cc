#include "gui/ElementyStron.h"

#include "gui/Wspolne.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace woz::gui {

QTableWidget* ListaModow(const QString& nazwa, QWidget* rodzic) {
    auto* l = new QTableWidget(0, 3, rodzic);
    l->setObjectName(nazwa);
    l->horizontalHeader()->hide();
    l->verticalHeader()->hide();
    l->setShowGrid(true);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setIconSize(QSize(27, 22));
    l->verticalHeader()->setDefaultSectionSize(24);
    l->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    l->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    l->horizontalHeader()->setStretchLastSection(true);
    l->setColumnWidth(0, 31);
    l->setColumnWidth(1, 19);
    l->setStyleSheet("QTableWidget { background: silver; } "
                     "QTableWidget::item:selected { background: #a8c4ec; color: black; }");
    l->setFixedWidth(210);
    l->setTabKeyNavigation(false);
    PodpowiedziUcietych(l);
    return l;
}

QPushButton* DuzyPrzycisk(const QString& tekst, const QString& nazwa, QWidget* rodzic) {
    auto* b = new QPushButton(tekst, rodzic);
    b->setObjectName(nazwa);
    b->setFlat(true);
    b->setStyleSheet(
        "QPushButton { color: navy; font-weight: bold; border: 1px solid #8a8a8a; padding: 2px 6px; }"
        "QPushButton:disabled { color: #8a8a8a; }");
    return b;
}

QGroupBox* GrupaSortowania(const QString& nazwa, std::array<QRadioButton*, 4>& pozycje, QWidget* rodzic) {
    auto* g = new QGroupBox("Sortuj wg:", rodzic);
    g->setObjectName(nazwa);
    auto* siatka = new QGridLayout(g);
    siatka->setContentsMargins(6, 2, 6, 2);
    siatka->setVerticalSpacing(0);
    const char* napisy[4] = {"Nazwa", "Typ", "Ocena", "Zainst."};
    for (int i = 0; i < 4; ++i) {
        pozycje[static_cast<std::size_t>(i)] = new QRadioButton(napisy[i], g);
        siatka->addWidget(pozycje[static_cast<std::size_t>(i)], i % 2, i / 2);
    }
    pozycje[0]->setChecked(true);
    return g;
}

QLabel* PanelNazwyModu(const QString& nazwa, QWidget* rodzic) {
    auto* p = new QLabel(rodzic);
    p->setObjectName(nazwa);
    p->setAlignment(Qt::AlignCenter);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    QFont duza = p->font();
    duza.setPixelSize(16);
    duza.setBold(true);
    p->setFont(duza);
    p->setMinimumHeight(26);
    return p;
}

bool UsunPoPotwierdzeniu(QWidget* okno, const QString& pytanie,
                         const std::function<TWynikUsuniecia()>& usun) {
    if (QMessageBox::question(okno, "Potwierdzenie", pytanie, QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Cancel) != QMessageBox::Ok)
        return false;
    try {
        const auto w = usun();
        if (!w.problemy.empty()) {
            QString tekst = "Mod został usunięty, ale nie wszystko się udało:";
            for (const auto& p : w.problemy)
                tekst += "\n" + QString::fromStdString(p);
            PokazOstrzezenie(okno, tekst);
        }
    } catch (const std::exception& ex) {
        PokazBlad(okno, ex);
    }
    return true;
}

} // namespace woz::gui
