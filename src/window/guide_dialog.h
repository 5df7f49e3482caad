#pragma once
// Help > The referee's guide: the guide from the program's resources, in the interface's language where
// it is written in it, with its pictures; a contents link scrolls to its section.

#include <QDialog>

namespace vsl {

class GuideDialog : public QDialog {
  Q_OBJECT
 public:
  explicit GuideDialog(QWidget* parent);
};

}  // namespace vsl
