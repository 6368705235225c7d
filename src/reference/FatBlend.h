#pragma once
// A fat blend: the items from which a blend of a wanted fat content is made (a low-fat item, a
// high-fat item and, for blends of type 1, a water item). One row of FatFormulatorItems.
#include <QString>

#include "database/DaxConnectionFwd.h"

class CFatBlend {
 public:
  CFatBlend() = default;
  virtual ~CFatBlend() = default;

  int GetFatBlendKey() const { return FatBlendKey; }
  void SetFatBlendKey(int key) { FatBlendKey = key; }
  QString GetFatBlendName() const { return FatBlendName; }
  void SetFatBlendName(const QString& name) { FatBlendName = name; }
  int GetFatBlendType() const { return FatBlendType; }
  void SetFatBlendType(int type) { FatBlendType = type; }
  int GetLowFatItemId() const { return LowFatItemId; }
  void SetLowFatItemId(int key) { LowFatItemId = key; }
  int GetHighFatItemId() const { return HighFatItemId; }
  void SetHighFatItemId(int key) { HighFatItemId = key; }
  int GetWaterItemId() const { return WaterItemId; }
  void SetWaterItemId(int key) { WaterItemId = key; }

  // Low-fat and high-fat items set, a water item set for type 1, and a name.
  bool IsValid() const;

  // Writes the blend to FatFormulatorItems (a negative key gets a new random key, kept even
  // when the write then fails); the type is stored as a bit, set exactly for type 1.
  // 0 saved, 1 failed or not valid ("CFatBlend::IsValid is false").
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText);

 private:
  int FatBlendKey = -1;
  QString FatBlendName;
  int FatBlendType = 0;  // a blend that was never given a type is a plain one
  int LowFatItemId = -1;
  int HighFatItemId = -1;
  int WaterItemId = -1;
};
