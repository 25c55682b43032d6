#pragma once

#include <vector>

class QWidget;

namespace quillon {
class CQuillonDlg;
}

// What a reviewer looks for on a grabbed page, checked for every visible pool control: no text
// cut off, no control over another, nothing over the tab row.
namespace quillon::test {

[[nodiscard]] std::vector<QWidget*> ShownControls(CQuillonDlg& dialog);
void ExpectTidy(CQuillonDlg& dialog);

} // namespace quillon::test
