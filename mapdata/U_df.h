#pragma once
// Everything of the map model, for the windows.

#include "U_maptypes.h"
#include "U_df_autotile.h"
#include "U_df_colors.h"
#include "U_df_files.h"
#include "U_df_labels.h"
#include "U_df_lang.h"
#include "U_df_mapset.h"
#include "U_df_mapstats.h"
#include "U_df_model.h"
#include "U_df_path.h"
#include "U_df_place.h"
#include "U_df_render.h"
#include "U_df_singlemap.h"
#include "U_df_stats.h"
#include "U_df_tilecatalog.h"
#include "U_df_tiles.h"
