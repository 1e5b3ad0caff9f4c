/*
 * Copies the maps, ext and language stream images whole, then tests whether all three still match.
 */
#include "U_df_savedimages.h"

#include "U_df_files.h"
#include "U_df_lang.h"

TMapsetImageCopy CopyMapsetImages() { return TMapsetImageCopy{MapsStream, ExtStreams, LangStream}; }

bool MapsetImagesEqual(const TMapsetImageCopy& Copy) {
  return Copy.Maps == MapsStream && Copy.Ext == ExtStreams && Copy.Lang == LangStream;
}
