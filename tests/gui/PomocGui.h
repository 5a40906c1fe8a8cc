#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace woz::test {
// Answers the next modal dialog or message box (when it appears) by calling `odpowiedz` with it.
void OdpowiedzNaOkno(std::function<void(QWidget*)> odpowiedz);
// Clicks the button with this text in the next message box; returns the box's text through `tekst`.
void KliknijWKomunikacie(const QString& przycisk, QString* tekst = nullptr);
} // namespace woz::test
