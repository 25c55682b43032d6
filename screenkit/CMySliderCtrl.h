#pragma once

#include "CMyWnd.h"

#include <QSlider>

// A standard slider that can lay the shared background under its groove and handle.
namespace quillon {

class CMySliderCtrl : public QSlider, public CMyWnd {
    Q_OBJECT
public:
    explicit CMySliderCtrl(QWidget* parent = nullptr);

    int Measure(QSize& size, int mode) override;
    void Reset() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillon
