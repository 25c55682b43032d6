#pragma once

#include "UserChoices.h"

class QWidget;

// The user's choices asked with the platform's file dialogs and the program's own small dialogs.
namespace quillon {

class DialogChoices : public UserChoices {
public:
    explicit DialogChoices(QWidget* parent) : parent_(parent) {}

    std::string FileToOpen(const std::string& filter) override;
    std::string FileToSave(const std::string& filter) override;
    std::optional<uint32_t> PartsToWrite(uint32_t flags) override;
    std::optional<std::string> SensorCode(const std::vector<std::string>& codes, const std::string& preset,
                                          const std::string& caption) override;

private:
    QWidget* parent_;
};

} // namespace quillon
