#pragma once

#include "CMyWnd.h"

#include <QSlider>

// A standard slider that answers the control messages like every own control.
namespace quillon {

class CMySliderCtrl : public QSlider, public CMyWnd {
    Q_OBJECT
public:
    explicit CMySliderCtrl(QWidget* parent = nullptr);

    int Measure(QSize& size, int mode) override;
    void Reset() override;

protected:
    bool event(QEvent* event) override;
};

} // namespace quillon
