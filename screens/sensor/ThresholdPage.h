#pragma once

#include "ImageEditScreen.h"
#include "SensorReadings.h"
#include "SensorRecords.h"
#include "StatusPoll.h"
#include "ThresholdGroupRadios.h"

#include <cstdint>
#include <initializer_list>

class QLineEdit;

// What the three threshold pages of the sensor share: the five group radios (the group being
// edited is the window's and outlives the page), the threshold block of that group in the sensor
// image, which every edit changes at once, and the sensor's readings, asked for every 30 s, when
// the page is shown and with the read button. Without a sensor code the page stays empty and asks
// nothing.
namespace quillon {

class ThresholdPage : public ImageEditScreen {
public:
    void OnButton(QWidget* focus) final;
    void OnButtonC(QWidget* focus) final;
    void OnTimer(int timerId) final;
    void OnFrame(const LinkPacket* frame) final;

    // The group the page edits, 0..4.
    [[nodiscard]] int Group() const;

protected:
    // The description objects of the group radios (texts 0..4, tooltip) and of the read button.
    ThresholdPage(ScreenHost* host, int number, int groupObject, int readObject);

    // Claims the radios and the read button; the page claims its own controls after them.
    void ClaimShared();
    [[nodiscard]] std::vector<QWidget*> SharedTabStops() const;
    // Group radios stacked on the left, the read button under them.
    void PlaceShared();
    // Radios and read button usable while the page may show the image; navigation while idle.
    void UpdateShared();

    [[nodiscard]] bool HasSensor() const { return !Context().sensorCode.empty(); }
    // The threshold block of the group in the sensor image; empty without a sensor image.
    [[nodiscard]] SensorThresholdBlock Block();

    // The page's own part of ShowImage and StoreEdits, on the block of the group.
    virtual void ShowBlock(const SensorThresholdBlock& block) = 0;
    virtual void StoreBlock(SensorThresholdBlock& block) = 0;
    virtual void ShowReadings(const SensorReadings& readings) = 0;
    // A radio of the page's own (not a group radio) was clicked.
    virtual void OnPageRadio(QWidget* /*focus*/) {}

    // After the user changed a control: stores the page into the image at once. False (and the
    // controls show the image again) while a job holds the images.
    bool StoreNow();

    // A row of the page: a label, then its field; the label's width is the widest of the page's
    // labels of that column.
    static void PlaceLabelled(QWidget* label, QWidget* field, int left, int top, int labelWidth, int fieldWidth);
    [[nodiscard]] static int LabelWidth(std::initializer_list<const CMyStatic*> labels);
    static constexpr int kRowHeight = 22;
    static constexpr int kRowStep = 26;

    // The number an edit holds, read as far as it is a number ("12a" is 12, "" is 0).
    [[nodiscard]] static int EditNumber(const QLineEdit* edit);
    static void SetEditNumber(QLineEdit* edit, int value);

private:
    void ShowImage() final;
    void StoreEdits() final;

    int groupObject;
    int readObject;
    ThresholdGroupRadios groups;
    CMyButton* readButton = nullptr;
    StatusPoll poll;
};

} // namespace quillon
