#pragma once
// The placement of the objects on a label page (title, nutrition facts panel, statements,
// pictures, barcode ...): each object's kind, rectangle in inches, visibility flags and font,
// and the set of them for one label. The preferences keep the user's default page in the text
// forms given here; the label model stores a label's page with the label.
#include <QString>
#include <memory>
#include <vector>

#include "database/DaxConnectionFwd.h"

enum LabelObjectType {
  LabelObjectTypeNone = 0,
  LabelObjectTitle = 1,
  LabelObjectLabel = 2,
  LabelObjectIngredientStatement = 3,
  LabelObjectNotes = 4,
  LabelObjectDate = 5,
  LabelObjectBitmap1 = 6,
  LabelObjectBitmap2 = 7,
  LabelObjectAllergenStatement = 8,
  LabelObjectNutrientContentClaim = 9,
  LabelObjectBarcode = 10,
  LabelObjectAdditionalAllergenStatement = 11,
};

// "Title", "Label", ...; the empty text for another type.
QString LabelObjectTypeName(int type);

// Left, top, width and height in inches; -1 each when unset.
struct LabelObjectRect {
  double left = -1;
  double top = -1;
  double width = -1;
  double height = -1;

  bool IsUnset() const { return left == -1 || top == -1 || width == -1 || height == -1; }
  bool IsNonNegative() const { return left >= 0 && top >= 0 && width >= 0 && height >= 0; }
  // Top, left, width, height by "%.5g", joined by ",": "1.5,0.5,2,4".
  QString ToText() const;
  // Reads top, left, width and height in that order from the non-empty comma-separated fields;
  // missing fields leave their values.
  void FromText(const QString& text);
  bool operator==(const LabelObjectRect&) const = default;
};

// Row of the default rectangles (0 to 19; -1 means row 0; another index gives all -1).
LabelObjectRect GetDefaultLabelObjectRect(int row);

constexpr const char* kDefaultLabelObjectFont = "Arial,12,400";

class CLabelPageLayout {
 public:
  explicit CLabelPageLayout(int type = LabelObjectTypeNone);
  CLabelPageLayout(int type, const LabelObjectRect& rect, bool hideObject, bool hideFrame, bool autoSizeHeight,
                   const QString& font);
  virtual ~CLabelPageLayout() = default;

  int GetObjectType() const { return m_type; }
  void SetObjectType(int type) { m_type = type; }
  bool GetHideLabelObject() const { return m_hideObject; }
  void SetHideLabelObject(bool v) { m_hideObject = v; }
  bool GetHideLabelObjectFrame() const { return m_hideFrame; }
  void SetHideLabelObjectFrame(bool v) { m_hideFrame = v; }
  bool GetAutoSizeHeight() const { return m_autoSizeHeight; }
  void SetAutoSizeHeight(bool v) { m_autoSizeHeight = v; }
  double GetLeft() const { return m_rect.left; }
  void SetLeft(double v) { m_rect.left = v; }
  double GetTop() const { return m_rect.top; }
  void SetTop(double v) { m_rect.top = v; }
  double GetWidth() const { return m_rect.width; }
  void SetWidth(double v) { m_rect.width = v; }
  double GetHeight() const { return m_rect.height; }
  void SetHeight(double v) { m_rect.height = v; }
  const LabelObjectRect& GetRect() const { return m_rect; }
  void SetRect(const LabelObjectRect& r) { m_rect = r; }
  QString GetFont() const { return m_font; }
  // An empty description becomes "Arial,12,400".
  void SetFont(const QString& font);

  LabelObjectRect GetDefaultRect() const;
  void ResetToDefault();
  bool UsesFont() const;
  bool IsValid() const;
  void CopyFrom(const CLabelPageLayout& other);
  CLabelPageLayout* Clone() const { return new CLabelPageLayout(*this); }
  QString GetObjectTypeName() const { return LabelObjectTypeName(m_type); }

  // "type,hide,hideFrame,autoSize,1,\"\"", e.g. 2,0,1,1,1,"" for a default Label object.
  QString FlagsToText() const;
  // Field 0 the type; fields 1 to 3 the flags, each true unless exactly "0"; missing fields
  // leave their values (empty fields are skipped).
  void FlagsFromText(const QString& text);

  bool operator==(const CLabelPageLayout& o) const {
    return m_type == o.m_type && m_hideObject == o.m_hideObject && m_hideFrame == o.m_hideFrame &&
           m_autoSizeHeight == o.m_autoSizeHeight && m_font == o.m_font && m_rect == o.m_rect;
  }

 protected:
  CLabelPageLayout(const CLabelPageLayout&) = default;

 private:
  int m_type = LabelObjectTypeNone;
  bool m_hideObject = false;
  bool m_hideFrame = true;
  bool m_autoSizeHeight = true;
  QString m_font = QString::fromLatin1(kDefaultLabelObjectFont);
  LabelObjectRect m_rect;
};

class CLabelPageLayoutList {
 public:
  CLabelPageLayoutList() = default;
  explicit CLabelPageLayoutList(int /*owner*/) {}
  virtual ~CLabelPageLayoutList() = default;
  CLabelPageLayoutList(const CLabelPageLayoutList&) = delete;
  CLabelPageLayoutList& operator=(const CLabelPageLayoutList&) = delete;

  int GetCount() const { return static_cast<int>(m_objects.size()); }
  CLabelPageLayout* GetAt(int index) const;
  CLabelPageLayout* FindByObjectType(int type) const;
  // Takes the object (leaving the pointer empty) when it is valid: with replace an object of
  // the same type is deleted first; without, the present one stays, the new one is not taken
  // (the caller keeps it) and the call succeeds. False, not taken, for an invalid object.
  bool Add(std::unique_ptr<CLabelPageLayout>& object, bool replace);
  bool RemoveAt(int index);
  bool RemoveByObjectType(int type);
  void RemoveAll() { m_objects.clear(); }
  // Every type 1 to 11 with its default rectangle (the Label object's by the label element
  // type), frames shown, auto-size height, font "Arial,12,400".
  void CreateDefaultObjects(int labelElementType);
  // Replaces the objects by clones of the other's valid objects.
  bool CopyFrom(const CLabelPageLayoutList& other);
  virtual CLabelPageLayoutList* Clone() const;
  // Resets every invalid object to its type's defaults.
  bool RepairInvalid();

  // The rows of LabelPageLayout under the label's key update the objects already in the list
  // (a row of a type the list does not hold is ignored; fonts are not stored); an object left
  // invalid is reset to its type's defaults. 0, or 1 with the reason appended.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, int labelKey, QString& errorText);
  // Replaces the label's rows by one row per object. 0, or 1 with the reason appended; what
  // was written before a failure stays for the caller's transaction to settle.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, int labelKey, QString& errorText) const;

  bool operator==(const CLabelPageLayoutList& other) const;

 private:
  std::vector<std::unique_ptr<CLabelPageLayout>> m_objects;
};
