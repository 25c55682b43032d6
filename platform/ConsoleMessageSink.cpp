/*
 * Prints the box text converted to UTF-8 and picks the answer from the button set and the
 * configured choice alone, so no input is ever read.
 */
#include "ConsoleMessageSink.h"

#include "TextEncoding.h"

namespace quillon {

MessageAnswer ConsoleMessageSink::Show(const Message& message)
{
    const std::string text = Windows1252ToUtf8(message.text);
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);

    // Under Decline an Ok box still answers Ok, and every other box answers No or Cancel: YesNo
    // gives No, while OkCancel, YesNoCancel and RetryCancel give Cancel.
    const bool agree = questions_ == Questions::Agree;
    switch (message.buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return agree ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return agree ? MessageAnswer::Yes : MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        return agree ? MessageAnswer::Yes : MessageAnswer::Cancel;
    case MessageButtons::RetryCancel:
        return agree ? MessageAnswer::Retry : MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

} // namespace quillon
