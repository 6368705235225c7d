#pragma once
// Whether an item weighs a line of it: a line names its food's yield and a measure, and counts
// only where the food, as it stands, has that yield and weighs that measure there. Asked before
// an item is replaced by another under its key, so that no line that uses it is left counting
// nothing.
class CBaseFoodInterface;

// The item, as it stands, weighs an amount of the measure at the yield: the yield is one of its
// own, and the measure converts there (a weight always, a volume through a measure of volume, a
// count through its own measure, a serving and the whole item as the item states them). Where
// this holds, a line of the item at that yield and measure has a weight that can be told. A line
// of no measure (key 0 or below) asks for the yield alone.
bool WeighsLineAt(const CBaseFoodInterface& item, int yieldKey, int measureKey);
