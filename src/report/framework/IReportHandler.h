#pragma once
// The one operation every report handler offers: refresh what it shows.
class IReportHandler {
 public:
  // The columns are rebuilt as well as the rows (the value of a first build).
  static constexpr int kRebuildColumns = 0x10000000;

  virtual ~IReportHandler() = default;
  virtual void Refresh(int flags) = 0;
};
