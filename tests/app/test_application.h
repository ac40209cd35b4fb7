#pragma once

#include <QApplication>

namespace tovrik::testing_support {

// The process's Qt application on the offscreen platform, made at first use.
QApplication& TestApplication();

}  // namespace tovrik::testing_support
