#pragma once
// The model loaded with the sample installation's first full map, spring
// tiles and palette, ready for drawing; freed when it goes.

class TRenderBenchModel {
 public:
  explicit TRenderBenchModel(int Scale);
  ~TRenderBenchModel();
  TRenderBenchModel(const TRenderBenchModel&) = delete;
  TRenderBenchModel& operator=(const TRenderBenchModel&) = delete;
};
