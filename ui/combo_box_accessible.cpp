/*
 * Puts a custom accessible interface in front of Qt's own for combo boxes. Once the factory is
 * installed, Qt calls it when it needs an interface for an object, and the object it returns
 * answers from the live box.
 */
#include "ui/combo_box_accessible.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace tovrik {
namespace {

class ComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    // Only the value is answered here; the name and the other texts come from the base class.
    if (kind == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(kind);
  }

  // An editable box's field has the focus; a reader follows it there.
  QAccessibleInterface* focusChild() const override {
    QLineEdit* field = Box()->lineEdit();
    return field != nullptr ? QAccessible::queryAccessibleInterface(field) : nullptr;
  }

  QStringList actionNames() const override {
    // The name added here must be the one doAction tests for, or the offered action would do
    // nothing.
    return QAccessibleWidget::actionNames() << showMenuAction();
  }

  void doAction(const QString& action) override {
    if (action == showMenuAction()) {
      Box()->showPopup();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object) {
  // Null leaves the object to other factories. Qt retries with the base class names, so subclasses
  // of QComboBox arrive here too.
  if (className != QLatin1String("QComboBox")) return nullptr;
  auto* box = qobject_cast<QComboBox*>(object);
  return box != nullptr ? new ComboBoxAccessible(box) : nullptr;
}

}  // namespace

void NameComboBoxesByLabels() {
  // The static initialiser runs once, so a second call does not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(ComboBoxFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace tovrik
