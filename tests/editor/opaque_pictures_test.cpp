// What the editor's windows show is opaque to the last pixel: a compositor that honours alpha (a
// Wayland session's) shows through every other pixel, where X11 ignores the byte.
#include "EditorFixture.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <string>

#include "Colour.h"
#include "ShownOnScreen.h"
#include "U_df.h"
#include "U_image.h"
#include "U_main.h"
#include "U_map.h"
#include "U_tilesel.h"
#include "U_tilesel_sheets.h"

namespace {
class OpaquePicturesTest : public EditorTest {
protected:
    // The visible windows that show see-through pixels, with their counts; empty when none does.
    static std::string SeeThroughWindows()
    {
        std::string found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                if (const long n = SeeThroughPixels(ShownOnScreen(w)))
                    found += " \"" + w->windowTitle().toStdString()
                           + "\": " + std::to_string(n);
        return found;
    }
};

// Pixels of a preview's picture that do not show its bitmap as they should: fully see-through
// where the bitmap holds the key colour, opaque in the bitmap's colour everywhere else.
long WrongPixels(const TImage* Preview, const QImage& Bitmap, QRgb Key)
{
    const QImage& picture = Preview->Picture();
    if (picture.size() != Bitmap.size())
        return -1;
    long count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb shown = picture.pixel(x, y), drawn = Bitmap.pixel(x, y);
            const bool key = qRed(drawn) == qRed(Key) && qGreen(drawn) == qGreen(Key) && qBlue(drawn) == qBlue(Key);
            count += key ? qAlpha(shown) != 0 : shown != (drawn | 0xFF000000u);
        }
    return count;
}
} // namespace

// Guards against pixel words with a zero top byte (the palette's, a black fill of 0) reaching a
// window: the map, the tile palette's sheets, the palette window and the Test views.
TEST_F(OpaquePicturesTest, EveryWindowShowsOpaquePixelsOnly)
{
    StartOnSample();
    const struct {
        const char* what;
        std::function<void()> show;
    } steps[] = {
        {"start-up", [] {}},
        {"map at scale 1", [] { mainform->SetMapScale(1); }},
        {"road sheet", [] { tileselectform->ShowTileset(SheetRoads); }},
        {"mountain sheet", [] { tileselectform->ShowTileset(SheetMountains); }},
        {"building sheet", [] { tileselectform->ShowTileset(SheetBuildings); }},
        {"sheets at tile zoom 2", [] { mainform->SetTileZoom(2); }},
        {"palette window", [] { mainform->Palette1Click(); }},
        {"Vertmap", [] { mainform->Vertmap1Click(); }},
        {"Dommap", [] { mainform->Dommap1Click(); }},
        {"Edgemap", [] { mainform->Edgemap1Click(); }},
    };
    for (const auto& step : steps) {
        step.show();
        EXPECT_EQ(SeeThroughWindows(), "") << step.what;
    }
}

// Guards against the cursor previews and the brush outline, laid over the map, letting the map show
// through a tile pixel (wholly or in part): only their key colour is see-through.
TEST_F(OpaquePicturesTest, PreviewsAreSeeThroughOnlyAtTheirKeyColour)
{
    StartOnSample();
    const QRgb key = ColorFromBgr(0xFF00FF);
    mapform->SetCursorTiles(3, 0, 2, 2);
    EXPECT_EQ(WrongPixels(mapform->overimage, mapform->FOverBmp, key), 0);
    mapform->SetBrush(DefaultBrush, 2);
    EXPECT_EQ(WrongPixels(mapform->brushimage, mapform->FBrushBmp, key), 0);
    EXPECT_EQ(SeeThroughWindows(), "");
}
