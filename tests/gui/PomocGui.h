#pragma once
#include <QString>
#include <filesystem>
#include <functional>

class QWidget;

namespace woz::test {
// Answers the next modal dialog or message box (when it appears) by calling `odpowiedz` with it.
void OdpowiedzNaOkno(std::function<void(QWidget*)> odpowiedz);
// Clicks the button with this text in the next message box; returns the box's text through `tekst`.
void KliknijWKomunikacie(const QString& przycisk, QString* tekst = nullptr);
// Saves a real w x h picture in the format of its extension (BMP, JPEG), creating its folder.
void ZapiszObraz(const std::filesystem::path& plik, int w, int h);
} // namespace woz::test
