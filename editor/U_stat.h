#pragma once
// The report window: every text report clears its memo, appends its lines and shows it.

#include <QDialog>

#include "U_maptypes.h"

class QPushButton;
class TMemo;

class Tstatform : public QDialog {
public:
    explicit Tstatform(QWidget* parent = nullptr);

    TMemo* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();
    void AddCountyInfo(int Number, Acounty County);
    void AddTraderInfo(int Trader, TTraderStops Stops);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

extern Tstatform* statform;
