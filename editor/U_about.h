/*
 * Two labels and an OK button that accepts; the dialog centres itself on the desktop when shown
 * and again when its frame becomes known.
 */
#pragma once
// The about box.

#include <QDialog>

class QLabel;
class QPushButton;

class Taboutform : public QDialog {
public:
    explicit Taboutform(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override;
};

extern Taboutform* aboutform;
