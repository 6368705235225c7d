#pragma once
// The tokens that pair a save of column widths or expanded rows with its restore. They come
// from one process-wide counter of positive values, so a token is never -1, the value that
// means "nothing saved", and two pending saves never share one.
namespace reportframework {

int NextSaveToken();

}  // namespace reportframework
