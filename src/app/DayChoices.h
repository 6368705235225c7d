#pragma once
// The day lists of the diet-log and exercise dialogs: one entry per day of the log, its name
// and key; a log without days offers the single day "Day 1" under a fresh key, which the
// caller's log makes into a day when the entry is filed.
#include <QString>
#include <vector>

class CExerciseList;
class CFoodlist;

struct DayChoice {
  QString name;
  int key = -1;
};

// The days of a diet log (the name and the intake key of each day item); null gives nothing.
std::vector<DayChoice> DietLogDayChoices(const CFoodlist* dietLog);
// The days of an exercise log (the name and the day's key of each entry); null gives "Day 1".
std::vector<DayChoice> ExerciseDayChoices(const CExerciseList* log);
// The entry of the key, else 0 (-1 for an empty list).
int FindDayChoice(const std::vector<DayChoice>& days, int key);
