#pragma once
// Whether an item weighs a line of it: a line names its food's yield and a measure, and counts
// only where the food, as it stands, has that yield and weighs that measure there. Asked before
// an item is replaced by another under its key, so that no line that uses it is left counting
// nothing.
#include <QString>
#include <QStringList>

#include "database/DaxConnectionFwd.h"

class CBaseFoodInterface;

// The item, as it stands, weighs an amount of the measure at the yield: the yield is one of its
// own, and the measure converts there (a weight always, a volume through a measure of volume, a
// count through its own measure, a serving and the whole item as the item states them). Where
// this holds, a line of the item at that yield and measure has a weight that can be told. A line
// of no measure (key 0 or below) asks for the yield alone.
bool WeighsLineAt(const CBaseFoodInterface& item, int yieldKey, int measureKey);

// Every stored line of another item (a recipe, a person's meal, a menu plan, a label) that uses
// the item of replacedKey and that the replacement, stored in its place, would leave without a
// weight: one sentence each, naming the line's holder, yield and measure and what the
// replacement is (source: "the file's recipe"). A replacement stored under another key keeps
// none of them. 1 when the lines could not be read, with the reason in errorText; a read that
// failed is no answer.
int LinesTheReplacementDrops(const daxLayer::ConnectionPtr& conn, int replacedKey, const CBaseFoodInterface& replacement,
                             const QString& source, QStringList& sentences, QString& errorText);
// The line that refuses such a replacement: the item is not replaced, and an Update (which keeps
// the item's yields and measures) is the way to change it.
QString ReplacementRefusedText(const CBaseFoodInterface& replacement, const QString& source);
