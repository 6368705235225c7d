/*
 * Paints the small command and document icons in code instead of loading image files. A command id
 * is looked up for a shape and a colour, the shape is drawn on a transparent 16 by 16 image, and
 * the result is handed out as a pixmap or icon. Ids without an entry give a null pixmap and an
 * empty icon. Nothing is cached, so each request paints again. As QPixmap is used, the Qt GUI
 * application object must exist first.
 */
#include "frame/FrameIcons.h"

#include <QPainter>
#include <QPainterPath>

#include "frame/TaskPanelModel.h"

namespace frame {

namespace {

// A new shape needs its own case in Draw; that switch has no default, so a shape without one would
// leave the image empty.
enum class Shape {
  Person,
  Recipe,
  Ingredient,
  Label,
  Reports,
  Page,
  Folder,
  Printer,
  Preview,
  Disk,
  Gear,
  Help,
  Arrow,
  Pencil,
  Eye,
  Calendar,
  Pdf,
  Scissors,
  Copy,
  Clipboard
};

// The colour is the main fill, written as 0xAARRGGBB; Draw derives the outline from it. Several
// ids can share a shape and differ by colour alone, as the two Reports entries do.
struct IconSpec {
  Shape shape;
  QRgb colour;
};

// Writes spec only when it returns true; for an unknown id the caller's spec stays uninitialised
// and must not be drawn.
bool SpecOf(int id, IconSpec& spec) {
  switch (id) {
    case 56655:
    case 32771:
    case 32777:
      spec = {Shape::Person, 0xff2f6fbf};
      return true;
    case 56656:
    case 32772:
    case 32778:
      spec = {Shape::Recipe, 0xffb5532a};
      return true;
    case 56657:
    case 32773:
    case 32779:
      spec = {Shape::Ingredient, 0xff3c9a3c};
      return true;
    case 56658:
    case 32774:
    case 32780:
      spec = {Shape::Label, 0xff8a5cc2};
      return true;
    case 56659:
      spec = {Shape::Reports, 0xff2f6fbf};
      return true;
    case 56660:
      spec = {Shape::Reports, 0xffc28a1e};
      return true;
    case 57600:
      spec = {Shape::Page, 0xffffffff};
      return true;
    case 57601:
      spec = {Shape::Folder, 0xffe8c25a};
      return true;
    case 57608:
    case 57607:
      spec = {Shape::Printer, 0xff606870};
      return true;
    case 57609:
      spec = {Shape::Preview, 0xff606870};
      return true;
    case 57603:
      spec = {Shape::Disk, 0xff3b5998};
      return true;
    case 45078:
      spec = {Shape::Gear, 0xff707880};
      return true;
    case 32974:
      spec = {Shape::Help, 0xff2f6fbf};
      return true;
    case 46:
    case 34001:  // an export settings document
      spec = {Shape::Arrow, 0xff2e8b57};
      return true;
    case 34000:  // an import settings document
      spec = {Shape::Arrow, 0xff2f6fbf};
      return true;
    case 32929:
      spec = {Shape::Pencil, 0xffd08a20};
      return true;
    case 32852:
      spec = {Shape::Eye, 0xff2f6fbf};
      return true;
    case 32853:
      spec = {Shape::Folder, 0xff7fb3e8};
      return true;
    case 32936:
      spec = {Shape::Calendar, 0xffc03030};
      return true;
    case 32804:
      spec = {Shape::Pdf, 0xffc03030};
      return true;
    case 57635:
      spec = {Shape::Scissors, 0xff505050};
      return true;
    case 57634:
      spec = {Shape::Copy, 0xff505050};
      return true;
    case 57637:
      spec = {Shape::Clipboard, 0xffa07040};
      return true;
    default:
      return false;
  }
}

// Coordinates are those of the 16 by 16 image. Each case starts with a thin dark pen and the main
// colour as brush, then changes them as it goes. Later figures cover earlier ones, so the order of
// the calls is part of the picture.
void Draw(QPainter& p, const IconSpec& spec) {
  const QColor c(spec.colour);
  // A factor of 170 divides the brightness by 1.7, so a white fill of 255 would get a grey outline
  // of 150.
  const QColor ink = c.darker(170);
  p.setPen(QPen(ink, 1));
  p.setBrush(c);
  switch (spec.shape) {
    case Shape::Person:
      p.drawEllipse(QRectF(5, 1, 6, 6));
      p.drawRoundedRect(QRectF(3, 8, 10, 7), 3, 3);
      break;
    case Shape::Recipe:
      p.drawEllipse(QRectF(1, 6, 14, 8));
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(4, 7, 8, 4));
      p.drawLine(QPointF(12, 1), QPointF(9, 8));
      break;
    // The braces give the path a scope of its own; without them the later case labels would jump
    // past its initialisation, which C++ does not allow.
    case Shape::Ingredient: {
      QPainterPath leaf;
      leaf.moveTo(2, 14);
      // Two curves, out to the upper right and back to the start, close the outline; the line
      // drawn afterwards lies on top of the fill.
      leaf.cubicTo(2, 4, 8, 1, 14, 2);
      leaf.cubicTo(13, 9, 9, 14, 2, 14);
      p.drawPath(leaf);
      p.drawLine(QPointF(2, 14), QPointF(10, 6));
      break;
    }
    case Shape::Label:
      p.drawPolygon(QPolygonF({QPointF(1, 4), QPointF(10, 4), QPointF(15, 8.5), QPointF(10, 13), QPointF(1, 13)}));
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(9, 7, 3, 3));
      break;
    case Shape::Reports:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(2, 1, 12, 14));
      p.setBrush(c);
      // The three bars share a base line at y 13: 9 + 4, 6 + 7 and 4 + 9.
      p.drawRect(QRectF(4, 9, 2, 4));
      p.drawRect(QRectF(7, 6, 2, 7));
      p.drawRect(QRectF(10, 4, 2, 9));
      break;
    case Shape::Page:
      // A fixed dark grey replaces the derived outline, which would be lighter for the white fill
      // this shape is given.
      p.setPen(QPen(QColor(90, 90, 90), 1));
      p.drawPolygon(QPolygonF({QPointF(3, 1), QPointF(10, 1), QPointF(13, 4), QPointF(13, 15), QPointF(3, 15)}));
      p.drawLine(QPointF(10, 1), QPointF(10, 4));
      p.drawLine(QPointF(10, 4), QPointF(13, 4));
      break;
    case Shape::Folder:
      p.drawPolygon(
          QPolygonF({QPointF(1, 3), QPointF(6, 3), QPointF(8, 5), QPointF(15, 5), QPointF(15, 14), QPointF(1, 14)}));
      break;
    case Shape::Printer:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 1, 8, 5));
      p.setBrush(c);
      p.drawRoundedRect(QRectF(1, 6, 14, 6), 1, 1);
      // The lower sheet comes after the body because it overlaps it between y 10 and 12.
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 10, 8, 5));
      break;
    case Shape::Preview:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(2, 1, 9, 13));
      // Without a brush the ring stays open and the page shows through it.
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(ink, 2));
      p.drawEllipse(QRectF(7, 7, 5, 5));
      p.drawLine(QPointF(11.5, 11.5), QPointF(14.5, 14.5));
      break;
    case Shape::Disk:
      p.drawRect(QRectF(1, 1, 14, 14));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 1, 8, 5));
      p.drawRect(QRectF(3, 9, 10, 6));
      break;
    case Shape::Gear:
      p.setPen(QPen(c, 3));
      // Four strokes through the centre, at 0, 45, 90 and 135 degrees, make eight teeth. The save
      // and restore pair keeps each shift and turn from adding to the one before.
      for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(45 * i);
        p.drawLine(QPointF(-7, 0), QPointF(7, 0));
        p.restore();
      }
      // Back to the thin pen for the disc, which covers the strokes up to 4.5 from the centre and
      // leaves their ends, at 7, standing out.
      p.setPen(QPen(ink, 1));
      p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(6, 6, 4, 4));
      break;
    case Shape::Help:
      p.drawEllipse(QRectF(1, 1, 14, 14));
      // Text is drawn with the pen, not the brush, so the pen has to turn white to show on the
      // coloured disc.
      p.setPen(Qt::white);
      p.setFont(QFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold));
      p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
      break;
    case Shape::Arrow:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1, 3, 8, 11));
      // The arrow follows the white box because it starts inside it, at x 6, and runs out past its
      // right edge at x 9.
      p.setBrush(c);
      p.drawPolygon(QPolygonF({QPointF(6, 6), QPointF(11, 6), QPointF(11, 3), QPointF(15, 8.5), QPointF(11, 14),
                               QPointF(11, 11), QPointF(6, 11)}));
      break;
    case Shape::Pencil:
      p.drawPolygon(QPolygonF({QPointF(11, 1), QPointF(15, 5), QPointF(5, 15), QPointF(1, 15), QPointF(1, 11)}));
      break;
    case Shape::Eye:
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(1, 4, 14, 8));
      p.setBrush(c);
      p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
      break;
    case Shape::Calendar:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1, 2, 14, 13));
      p.setBrush(c);
      p.drawRect(QRectF(1, 2, 14, 4));
      p.setPen(ink);
      // x takes 4, 8 and 12 and y takes 9 and 12, which makes six dots below the coloured band.
      for (int x = 4; x <= 12; x += 4)
        for (int y = 9; y <= 13; y += 3) p.drawPoint(x, y);
      break;
    case Shape::Pdf:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(2, 1, 12, 14));
      p.setPen(c);
      p.setFont(QFont(QStringLiteral("Liberation Sans"), 5, QFont::Bold));
      p.drawText(QRectF(2, 4, 12, 8), Qt::AlignCenter, QStringLiteral("PDF"));
      break;
    case Shape::Scissors:
      // The two rings stay unfilled, so the blade ends drawn before them remain visible inside.
      p.setBrush(Qt::NoBrush);
      p.drawLine(QPointF(4, 1), QPointF(10, 11));
      p.drawLine(QPointF(12, 1), QPointF(6, 11));
      p.drawEllipse(QRectF(2, 10, 5, 5));
      p.drawEllipse(QRectF(9, 10, 5, 5));
      break;
    case Shape::Copy:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1, 1, 9, 10));
      // The second sheet hides the lower right corner of the first, so it has to be drawn last.
      p.drawRect(QRectF(5, 5, 9, 10));
      break;
    case Shape::Clipboard:
      p.drawRect(QRectF(2, 2, 12, 13));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 5, 8, 8));
      // The grey clip goes on last, across the top edge of the board.
      p.setBrush(QColor(120, 120, 120));
      p.drawRect(QRectF(5, 1, 6, 3));
      break;
  }
}

}  // namespace

// Returns a null pixmap for an id that SpecOf does not know, which callers can test with isNull.
QPixmap CommandPixmap(int id) {
  IconSpec spec;
  if (!SpecOf(id, spec)) return QPixmap();
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before anything is drawn; what the shape
  // leaves free stays transparent.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  Draw(painter, spec);
  // Painting is finished before the image is converted, so the painter no longer holds the image
  // when it is read.
  painter.end();
  return QPixmap::fromImage(image);
}

QIcon CommandIcon(int id) {
  const QPixmap pixmap = CommandPixmap(id);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

// Types other than 1, 2 and 3 share the label icon, unknown numbers included.
QIcon DocumentKindIcon(int documentType) {
  switch (documentType) {
    case 3:
      return CommandIcon(kIconPerson);
    case 2:
      return CommandIcon(kIconRecipe);
    case 1:
      return CommandIcon(kIconIngredient);
    default:
      return CommandIcon(kIconLabel);
  }
}

// Both ids must keep their entries in SpecOf, or the icon comes back empty; they give the same
// arrow in green for export and blue for import.
QIcon SettingsDocumentIcon(bool exportDocument) { return CommandIcon(exportDocument ? 34001 : 34000); }

}  // namespace frame
