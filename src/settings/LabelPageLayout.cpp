/*
 * Holds the placement of the objects on a label page and converts it to and from text. Two
 * constant tables drive it: a type's row in kTypes names its row in kDefaultRects, and KnownType
 * guards lookups by a type that comes from a caller or a text. IsValid is the gate of the list:
 * Add refuses an object that fails it, and CreateDefaultObjects and CopyFrom fill the list through
 * Add. FromText and FlagsFromText store what they read unchecked, so validity has to be asked
 * afterwards.
 */
#include "settings/LabelPageLayout.h"

#include <QStringList>
#include <cmath>

#include "util/CNumbers.h"

namespace {

// The columns follow the member order left, top, width, height, whereas the text form starts with
// top: row 0 is written as "1.5,0.5,2,4". Row 19 is the unset rectangle, which IsValid rejects.
const LabelObjectRect kDefaultRects[20] = {
    {0.5, 1.5, 2, 4},     {0.5, 1.5, 6, 2},    {0.5, 1.5, 4, 2},  {0.5, 1.5, 4, 6},   {0.5, 1.5, 6, 5},
    {0.5, 1.5, 2, 4},     {0.5, 0.5, 4, 0.25}, {0.5, 1, 4, 0.25}, {4.5, 2.5, 2, 2},   {4.5, 0.5, 3, 2},
    {0.5, 6, 2, 1},       {2.5, 6, 2, 1},      {4.5, 4.5, 3, 1},  {4.5, 5.5, 3, 1},   {4.5, 6.5, 3, 1},
    {5, 1.5, 1.72, 1.42}, {0.5, 1.5, 4, 4},    {0.5, 1.5, 4, 2},  {0.5, 1.5, 5, 3.5}, {-1, -1, -1, -1},
};

struct TypeRow {
  const char* name;
  bool usesFont;
  // Row in kDefaultRects. Type 0 uses -2 because -1 would be taken as row 0.
  int rectRow;
};

// Indexed by object type, so the rows must stay in the order of LabelObjectType, and KnownType's
// bounds must match their number.
const TypeRow kTypes[12] = {
    {"", false, -2},
    {"Title", true, 6},
    {"Label", false, 0},
    {"Ingredient Statement", true, 9},
    {"Notes", true, 8},
    {"Date", true, 7},
    {"Bitmap 1", false, 10},
    {"Bitmap 2", false, 11},
    {"Allergen Statement", true, 12},
    {"Nutrient Content Claim", true, 14},
    {"Barcode", false, 15},
    {"Additional Allergen Statement", true, 13},
};

bool KnownType(int type) { return type >= 1 && type <= 11; }

// The fields of a comma-separated text, each trimmed of blanks, empty ones skipped; none for a
// text of more than 1,024 characters.
QStringList Fields(const QString& text) {
  QStringList out;
  if (text.size() > 1024) return out;
  for (const QString& piece : text.split(QLatin1Char(','))) {
    QString t = piece.trimmed();
    if (!t.isEmpty()) out << t;
  }
  return out;
}

// A number as Qt's "%.5g" writes it. The rectangles' numbers are mostly hundredths below a
// thousand (0.5, 1.72): such a number is the double nearest n / 100 for a whole n of at most five
// digits, which lies on the five-digit grid, so its five digits are those of n / 100, written
// without trailing zeros and without an exponent. Written here directly: Qt's formatting costs
// about three thousand instructions a number, and a start-up writes about ninety of them.
QString G5(double v) {
  const double n = std::nearbyint(v * 100);
  // The equality test admits only exact hundredths: 1.72 gives n = 172 and is written here as
  // "1.72", while 1234.5 gives 123450 and a third fails the comparison, so both go to asprintf. A
  // NaN fails the first test and goes there too.
  if (std::fabs(n) < 100000 && n / 100 == v) {
    const auto hundredths = static_cast<qint64>(std::fabs(n));
    // The sign is taken from n, since the whole part of -0.5 is 0 and would lose it.
    QString text = n < 0 ? QStringLiteral("-") : QString();
    text += QString::number(hundredths / 100);
    const qint64 fraction = hundredths % 100;
    if (fraction != 0) {
      text += QLatin1Char('.');
      text += QLatin1Char(static_cast<char>('0' + fraction / 10));
      if (fraction % 10 != 0) text += QLatin1Char(static_cast<char>('0' + fraction % 10));
    }
    return text;
  }
  return QString::asprintf("%.5g", v);
}

}  // namespace

QString LabelObjectTypeName(int type) { return KnownType(type) ? QString::fromLatin1(kTypes[type].name) : QString(); }

QString LabelObjectRect::ToText() const {
  return G5(top) + QLatin1Char(',') + G5(left) + QLatin1Char(',') + G5(width) + QLatin1Char(',') + G5(height);
}

void LabelObjectRect::FromText(const QString& text) {
  const QStringList f = Fields(text);
  // Text order, not member order. Because Fields drops empty pieces, later values move up: "1,,2"
  // sets top to 1 and left to 2.
  double* targets[] = {&top, &left, &width, &height};
  for (int i = 0; i < 4 && i < f.size(); ++i) *targets[i] = cnum::Atof(f[i]);
}

LabelObjectRect GetDefaultLabelObjectRect(int row) {
  if (row == -1) row = 0;
  if (row < 0 || row > 19) return LabelObjectRect();
  return kDefaultRects[row];
}

// A Label object starts with row 0 here, whatever its label element type; only
// CreateDefaultObjects takes that into account. Type 0 gets the unset rectangle and stays invalid
// until it has a type and a rectangle.
CLabelPageLayout::CLabelPageLayout(int type) : m_type(type), m_rect() { m_rect = GetDefaultRect(); }

CLabelPageLayout::CLabelPageLayout(int type, const LabelObjectRect& rect, bool hideObject, bool hideFrame,
                                   bool autoSizeHeight, const QString& font)
    : m_type(type), m_hideObject(hideObject), m_hideFrame(hideFrame), m_autoSizeHeight(autoSizeHeight), m_rect(rect) {
  SetFont(font);
}

void CLabelPageLayout::SetFont(const QString& font) {
  m_font = font.isEmpty() ? QString::fromLatin1(kDefaultLabelObjectFont) : font;
}

LabelObjectRect CLabelPageLayout::GetDefaultRect() const {
  return KnownType(m_type) ? GetDefaultLabelObjectRect(kTypes[m_type].rectRow) : LabelObjectRect();
}

// An unknown type has no defaults, so it only becomes type 0 and the object remains invalid. For a
// known type the auto-size flag keeps its value, and the frame ends up hidden, unlike in
// CreateDefaultObjects, which shows it.
void CLabelPageLayout::ResetToDefault() {
  if (!KnownType(m_type)) {
    m_type = LabelObjectTypeNone;
    return;
  }
  m_rect = GetDefaultRect();
  m_hideObject = false;
  m_hideFrame = true;
  m_font = QString::fromLatin1(kDefaultLabelObjectFont);
}

bool CLabelPageLayout::UsesFont() const { return KnownType(m_type) && kTypes[m_type].usesFont; }

// Zero sizes pass; an unset (-1) or negative value in one of the four members fails.
bool CLabelPageLayout::IsValid() const {
  return KnownType(m_type) && m_rect.IsNonNegative() && (!UsesFont() || !m_font.isEmpty());
}

void CLabelPageLayout::CopyFrom(const CLabelPageLayout& other) {
  m_type = other.m_type;
  m_hideObject = other.m_hideObject;
  m_hideFrame = other.m_hideFrame;
  m_autoSizeHeight = other.m_autoSizeHeight;
  m_font = other.m_font;
  m_rect = other.m_rect;
}

QString CLabelPageLayout::FlagsToText() const {
  auto bit = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
  // The ending 1,"" is constant and FlagsFromText does not read it back.
  return QStringLiteral("%1,%2,%3,%4,1,\"\"")
      .arg(m_type)
      .arg(bit(m_hideObject), bit(m_hideFrame), bit(m_autoSizeHeight));
}

void CLabelPageLayout::FlagsFromText(const QString& text) {
  const QStringList f = Fields(text);
  // The type is stored even when it is unknown; the rectangle and font are not adapted to the new
  // type.
  if (f.size() > 0) m_type = cnum::StrToLong(f[0]);
  if (f.size() > 1) m_hideObject = f[1] != QLatin1String("0");
  if (f.size() > 2) m_hideFrame = f[2] != QLatin1String("0");
  if (f.size() > 3) m_autoSizeHeight = f[3] != QLatin1String("0");
}

CLabelPageLayout* CLabelPageLayoutList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_objects[index].get();
}

CLabelPageLayout* CLabelPageLayoutList::FindByObjectType(int type) const {
  for (const auto& o : m_objects)
    if (o->GetObjectType() == type) return o.get();
  return nullptr;
}

bool CLabelPageLayoutList::Add(std::unique_ptr<CLabelPageLayout>& object, bool replace) {
  if (!object || !object->IsValid()) return false;
  // The replacement is appended, not put in the old place, so replacing changes the order that
  // operator== compares. The old object is destroyed, and pointers to it from GetAt or
  // FindByObjectType become invalid.
  if (FindByObjectType(object->GetObjectType())) {
    if (!replace) return true;
    RemoveByObjectType(object->GetObjectType());
  }
  m_objects.push_back(std::move(object));
  return true;
}

bool CLabelPageLayoutList::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return false;
  m_objects.erase(m_objects.begin() + index);
  return true;
}

bool CLabelPageLayoutList::RemoveByObjectType(int type) {
  for (size_t i = 0; i < m_objects.size(); ++i) {
    if (m_objects[i]->GetObjectType() == type) {
      m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

void CLabelPageLayoutList::CreateDefaultObjects(int labelElementType) {
  RemoveAll();
  for (int type = 1; type <= 11; ++type) {
    // For the Label object labelElementType is itself the rectangle row. With 19 or a value
    // outside -1 to 19 the rectangle is unset, Add refuses the object and the list holds no Label
    // object.
    const LabelObjectRect rect = type == LabelObjectLabel ? GetDefaultLabelObjectRect(labelElementType)
                                                          : GetDefaultLabelObjectRect(kTypes[type].rectRow);
    auto object = std::make_unique<CLabelPageLayout>(type, rect, false, false, true,
                                                     QString::fromLatin1(kDefaultLabelObjectFont));
    Add(object, true);
  }
}

bool CLabelPageLayoutList::CopyFrom(const CLabelPageLayoutList& other) {
  // Without this test RemoveAll would empty the source before it is copied.
  if (&other == this) return true;
  RemoveAll();
  for (const auto& o : other.m_objects) {
    std::unique_ptr<CLabelPageLayout> clone(o->Clone());
    Add(clone, true);
  }
  return true;
}

// The caller owns the new list. It can be shorter than this one, because CopyFrom drops invalid
// objects.
CLabelPageLayoutList* CLabelPageLayoutList::Clone() const {
  auto* list = new CLabelPageLayoutList();
  list->CopyFrom(*this);
  return list;
}

// Nothing is removed: an object of unknown type stays in the list as type 0, still invalid.
bool CLabelPageLayoutList::RepairInvalid() {
  for (auto& o : m_objects)
    if (!o->IsValid()) o->ResetToDefault();
  return true;
}

// Compares the objects pairwise by value and position, so equal objects in another order make the
// lists differ.
bool CLabelPageLayoutList::operator==(const CLabelPageLayoutList& other) const {
  if (m_objects.size() != other.m_objects.size()) return false;
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (!(*m_objects[i] == *other.m_objects[i])) return false;
  return true;
}
