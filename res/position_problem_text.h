#pragma once

#include <QString>

#include "domain/position_problem.h"
#include "res/translated.h"

namespace tovrik {

// Why a typed position or a geo: link was refused, in the user's language,
// with the part at fault filled in.
inline QString PositionProblemMessage(const PositionProblem& problem) {
  QString text = Translated(PositionProblemText(problem.code).text);
  return text.contains(u"%1") ? text.arg(QString::fromStdString(problem.part)) : text;
}

}  // namespace tovrik
