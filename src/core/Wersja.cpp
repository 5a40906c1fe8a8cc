// Keeps the core library non-empty while its folders fill up.
namespace woz {
const char* WersjaProgramu() {
    return "0.1.0";
}
} // namespace woz
