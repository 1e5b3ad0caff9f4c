#pragma once

#include <QImage>
#include <QWidget>

// A picture laid over other controls. Pixels of the key colour are see-through; the mouse always
// passes through to the control beneath. Tag is free for the owner (the previews keep their
// footprint there).
class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent = nullptr);

    // Shows a copy of Picture at its own size; KeyColour is a QRgb (alpha ignored).
    void SetPicture(const QImage& Picture, QRgb KeyColour);
    const QImage& Picture() const { return Shown; }

    int Tag = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage Shown; // ARGB32 with the key colour made transparent
};
