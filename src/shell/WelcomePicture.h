#pragma once
// The picture across the top of the welcome dialog, drawn rather than shipped as a file.
#include <QImage>

QImage WelcomePicture();
