/*
 * Creates each editor window once and frees them all again, each through its global pointer. The
 * map window is shown as soon as it exists; the rest stay hidden. Only after every window exists
 * does the main window become the dialog owner, and seven pop-up windows are then set to stand
 * above it. FreeForms deletes in the reverse of the creation order, the main window last.
 */
#include "U_forms.h"

#include <initializer_list>

#include "DialogOwner.h"
#include "U_about.h"
#include "U_bre.h"
#include "U_dselect.h"
#include "U_main.h"
#include "U_map.h"
#include "U_minimap.h"
#include "U_nch.h"
#include "U_pal.h"
#include "U_stat.h"
#include "U_tile.h"
#include "U_tilesel.h"
#include "U_trade.h"
#include "U_trsel.h"
#include "U_tv.h"
#include "U_vert.h"
#include "U_view.h"
#include "U_vpaint.h"

void CreateForms()
{
    mainform = new Tmainform;
    tileform = new Ttileform;
    minform = new Tminform;
    mapform = new Tmapform;
    mapform->show();
    tileselectform = new Ttileselectform;
    palform = new Tpalform;
    statform = new Tstatform;
    vertform = new Tvertform;
    vpaintform = new Tvpaintform;
    nchform = new Tnchform;
    viewform = new Tviewform;
    tvform = new Ttvform;
    breditform = new Tbreditform;
    traderform = new Ttraderform;
    domselectform = new Tdomselectform;
    trselform = new Ttrselform;
    aboutform = new Taboutform;
    // The main window stays on top of the editor's windows: dialogs, and the windows that
    // commands open, belong to it so that they open in front of it.
    SetDialogOwner(mainform);
    for (QWidget* opened : std::initializer_list<QWidget*>{statform, viewform, nchform, tvform, domselectform,
                                                            trselform, aboutform})
        StandAboveDialogOwner(opened);
}

namespace {
template <typename T>
void Free(T*& Form)
{
    delete Form;
    Form = nullptr;
}
} // namespace

void FreeForms()
{
    Free(aboutform);
    Free(trselform);
    Free(domselectform);
    Free(traderform);
    Free(breditform);
    Free(tvform);
    Free(viewform);
    Free(nchform);
    Free(vpaintform);
    Free(vertform);
    Free(statform);
    Free(palform);
    Free(tileselectform);
    Free(mapform);
    Free(minform);
    Free(tileform);
    Free(mainform);
}
