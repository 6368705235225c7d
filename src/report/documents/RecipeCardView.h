#pragma once
// The recipe card of a recipe document: the recipe's name as a bold Arial heading (character
// height 12) 50 pixels from the left and 25 from the top, with a black rule 2 pixels wide and
// 300 long under its last line, in a scrolling area of 400 x 400. It draws from the document's
// recipe each time and exports no text.
#include <QAbstractScrollArea>
#include <QFont>
#include <QRect>

#include "windowbase/TARQView.h"

class QPainter;

namespace reportdocuments {

class CRecipeCardView : public QAbstractScrollArea, public CTARQView {
  Q_OBJECT
 public:
  static constexpr const char* kCaptionFormat = "Recipe Card: %1";
  static constexpr int kScrollWidth = 400;
  static constexpr int kScrollHeight = 400;
  static constexpr int kLeft = 50;
  static constexpr int kTop = 25;
  static constexpr int kRuleLength = 300;
  static constexpr int kRuleWidth = 2;
  static constexpr int kCharacterHeight = 12;

  explicit CRecipeCardView(QWidget* parent = nullptr);
  ~CRecipeCardView() override;

  // The card on the painter inside the client rectangle (the view's own coordinates): the
  // rectangle the heading took (its left, its top and its drawn height).
  QRect DrawCard(QPainter& painter, const QRect& client) const;
  // The heading's font: bold Arial of character height 12.
  static QFont HeadingFont();

  // CTARQView: the card is not exported.
  QString GetExportText(QChar) override { return QString(); }
  void RefreshView(int) override;
  // The usual first update, then the scroll range of 400 x 400.
  void OnInitialUpdate() override;
  QString GetPlacementSection() const override { return QStringLiteral("CRecipeCardView"); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateScrollRange();
};

}  // namespace reportdocuments
