/*
 * Shows a read-only memo above an OK button that closes the dialog. AddCountyInfo and
 * AddTraderInfo only append lines; neither clears the memo nor shows the dialog.
 */
#include "U_stat.h"

#include <QPushButton>

#include <algorithm>
#include <string>

#include "Controls.h"
#include "U_formstyle.h"

Tstatform* statform = nullptr;

Tstatform::Tstatform(QWidget* parent) : QDialog(parent, FormBorder::SingleSystemMenu)
{
    setWindowTitle("Statform");
    move(0, 0);
    Memo1 = new TMemo(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Button1 = new QPushButton("OK", this);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    SetClientSize(this, 298, 318, false);
}

void Tstatform::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The memo keeps its margins on all four sides; the button stays at the bottom left.
    Memo1->setGeometry(8, 10, width() - 15, height() - 53);
    Button1->setGeometry(104, height() - 33, 75, 25);
}

void Tstatform::Button1Click()
{
    close();
}

void Tstatform::AddCountyInfo(int Number, Acounty County)
{
    // Each count is a byte, printed as its decimal value.
    const auto count = [](std::uint8_t c) { return std::to_string(int(c)); };
    Memo1->Add("County: " + std::to_string(Number) + " " + County.Name);
    Memo1->Add("Castle: " + count(County.Castles));
    Memo1->Add("Town: " + count(County.Towns));
    Memo1->Add("Quarry: " + count(County.Quarries));
    Memo1->Add("Mine: " + count(County.Mines));
    Memo1->Add("Lumber: " + count(County.Lumbers));
    Memo1->Add("Village: " + count(County.Villages));
    Memo1->Add("Field: " + count(County.Fields));
    Memo1->Add("Green: " + count(County.Greens));
}

void Tstatform::AddTraderInfo(int Trader, TTraderStops Stops)
{
    Memo1->Add("Trader " + std::to_string(Trader));
    Memo1->Add("Stops: " + std::to_string(Stops.Count));
    // A count the record cannot hold lists the stops it has.
    const int listed = std::clamp(int(Stops.Count), 0, int(Stops.Stops.size()));
    for (int i = 0; i < listed; ++i) {
        const TTraderStop& stop = Stops.Stops[std::size_t(i)];
        // Each stop reads as domain then part in brackets, for example "3(1)".
        Memo1->Add(std::to_string(stop.Domain) + "(" + std::to_string(stop.Part) + ")");
    }
}
