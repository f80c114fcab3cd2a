#pragma once
// Small pieces the vehicle windows share: numbers shown "0.0000", the caption
// colours of a focused field and the validator of numeric fields (digits and
// the regional decimal sign).

#include <QString>

#include <functional>
#include <string>

class QLabel;
class QObject;
class QValidator;
class QWidget;

namespace calc {

QString Format4(double value);
// White on navy while focused, else black on grey.
void SetFocusColours(QLabel* caption, bool focused);
QValidator* NumericValidator(QObject* parent);
// The window sized in twips by the screen mode's scale.
void SizeInTwips(QWidget* window, int width, int height);
// The picture takes the room its layout gives it (its pixmap never asks for more),
// and once drawn it is drawn again by `draw` whenever it gets another size: a form
// draws its picture while it loads, before it is laid out.
void DrawAgainWhenResized(QLabel* picture, std::function<void()> draw);

} // namespace calc
