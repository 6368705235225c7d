#pragma once
// The basis of a weight or nutrient value request: for which amount, with which yield
// corrections and from which source the answer is wanted. The answering object fills two flags
// back into the request.
#include <QChar>

#include "food/QuantityMeasure.h"
#include "util/MeasureInfo.h"

class CNutrientFormatOption {
 public:
  // Format bits.
  static constexpr int kPlain = 1;                  // no correction (examined by nobody)
  static constexpr int kApplyNetYield = 2;          // x net yield percent / 100 of the current property
  static constexpr int kApplyYieldAdjustments = 4;  // the recipe's yield adjustments
  static constexpr int kApplyBoth = kApplyNetYield | kApplyYieldAdjustments;
  // Source modes of a foodlist's values.
  static constexpr int kStoredElseComputed = 1;
  static constexpr int kStoredOnly = 2;
  static constexpr int kComputedOnly = 4;

  CNutrientFormatOption(const CQuantityMeasure& amount, int format, int sourceMode)
      : Format(format), SourceMode(sourceMode), Amount(amount) {}
  CNutrientFormatOption(double quantity, int measureKey, int format, int sourceMode)
      : Format(format), SourceMode(sourceMode), Amount(quantity, measureKey) {}
  CNutrientFormatOption(const CNutrientFormatOption&) = default;
  CNutrientFormatOption& operator=(const CNutrientFormatOption&) = default;
  virtual ~CNutrientFormatOption() = default;

  CQuantityMeasure GetAmount() const { return Amount; }
  void SetAmount(const CQuantityMeasure& amount) { Amount = amount; }
  void SetAmount(double quantity, int measureKey) { Amount = CQuantityMeasure(quantity, measureKey); }
  int GetFormat() const { return Format; }
  void SetFormat(int format) { Format = format; }
  int GetSourceMode() const { return SourceMode; }
  void SetSourceMode(int sourceMode) { SourceMode = sourceMode; }
  // Set by the answer: the value came from the object's own stored values (true) or was
  // computed (false).
  bool IsStoredValue() const { return StoredValue; }
  void SetStoredValue(bool stored) { StoredValue = stored; }
  // Set by a foodlist's answer when an item that should contribute a value has none: the
  // result is a partial sum.
  bool HasMissingValues() const { return MissingValues; }
  void SetMissingValues(bool missing) { MissingValues = missing; }

 private:
  bool MissingValues = false;
  bool StoredValue = false;
  int Format;
  int SourceMode;
  CQuantityMeasure Amount;
};

// The user's display settings for numbers and weights, built from the preferences by the text
// formatters.
class CApplicationDisplayOption {
 public:
  CApplicationDisplayOption(int decimals, bool useDecimalSeparator, bool isMetricMeasure, int displaySetting,
                            QChar decimalSeparator, const CMeasureInfo& displayMeasure, bool firstDisplayFlag,
                            bool secondDisplayFlag)
      : Decimals(decimals),
        UseDecimalSeparator(useDecimalSeparator),
        IsMetricMeasure(isMetricMeasure),
        DisplaySetting(displaySetting),
        DecimalSeparator(decimalSeparator),
        DisplayMeasure(displayMeasure),
        FirstDisplayFlag(firstDisplayFlag),
        SecondDisplayFlag(secondDisplayFlag) {}
  CApplicationDisplayOption(const CApplicationDisplayOption&) = default;
  CApplicationDisplayOption& operator=(const CApplicationDisplayOption&) = default;
  virtual ~CApplicationDisplayOption() = default;

  // The decimals as given; formatters use DecimalsToShow.
  int GetDecimals() const { return Decimals; }
  // The decimals to write: 0 when the setting lies outside 0 to 6.
  int DecimalsToShow() const { return Decimals >= 0 && Decimals <= 6 ? Decimals : 0; }
  bool GetUseDecimalSeparator() const { return UseDecimalSeparator; }
  bool GetIsMetricMeasure() const { return IsMetricMeasure; }
  int GetDisplaySetting() const { return DisplaySetting; }
  QChar GetDecimalSeparator() const { return DecimalSeparator; }
  CMeasureInfo GetDisplayMeasure() const { return DisplayMeasure; }
  bool GetFirstDisplayFlag() const { return FirstDisplayFlag; }
  bool GetSecondDisplayFlag() const { return SecondDisplayFlag; }

  // A valid display measure and 0 to 6 decimals.
  bool IsValid() const { return DisplayMeasure.IsValid() && Decimals >= 0 && Decimals <= 6; }

 private:
  int Decimals;
  bool UseDecimalSeparator;
  bool IsMetricMeasure;
  int DisplaySetting;
  QChar DecimalSeparator;
  CMeasureInfo DisplayMeasure;
  bool FirstDisplayFlag;
  bool SecondDisplayFlag;
};
