/*
 * Checks what the game asks of the desktop, then hands it on through two replaceable callbacks,
 * opener_ for web addresses and runner_ for programs. The default opener itself ends in RunProgram
 * when there is a display, so an opened address is then recorded in both lists. Child processes
 * are not waited for: their ids collect in children_ and are reaped at frame ends, before the next
 * start and on destruction. Back presses last until the end of the frame, while links are held
 * until someone listens.
 */
#include "engine/platform/Platform.h"

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/util/Printable.h"
#include "engine/util/WebAddress.h"

extern char** environ;

namespace engine {

namespace {

constexpr const char* kCategory = "platform";
constexpr const char* kDefaultLanguage = "en";

// An empty variable counts as unset, so LC_ALL="" lets LC_MESSAGES or LANG decide.
bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

bool HasDisplay() { return IsSet(std::getenv("DISPLAY")) || IsSet(std::getenv("WAYLAND_DISPLAY")); }

/// Writes all of `text` to a pipe. A reader that has gone away must not end the game: SIGPIPE
/// is held back on this thread while writing and a pending one is taken off.
void WriteAll(int fd, const std::string& text) {
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // The SIGPIPE of a failed write goes to the writing thread, so blocking it here is enough and
    // other threads keep their masks.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    std::size_t written = 0;
    bool broken = false;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            broken = errno == EPIPE;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The pending signal has to be taken off before the old mask returns, or it would be delivered
    // at that moment. The zero timeout keeps this from waiting when none is pending.
    if (broken) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Platform::Platform(World& world) {
    (void)world;
    UseDesktopOpener();
    UseDesktopPrograms();
}

void Platform::UseDesktopOpener() {
    opener_ = [this](const std::string& url) { return OpenOnDesktop(url); };
}

Platform::~Platform() { ReapChildren(); }

std::string Platform::LanguageOfLocale(std::string_view locale) {
    // "es_ES.UTF-8" is cut at index 2 to "es". Without a separator the whole text is the code, so
    // "en" passes and "C" fails the length check.
    const auto end = locale.find_first_of("_.@-");
    const std::string_view code = locale.substr(0, end);
    const bool letters =
        std::all_of(code.begin(), code.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    return code.size() == 2 && letters ? Lower(code) : std::string();
}

std::string Platform::DeviceLanguage() const {
    if (!languageOverride_.empty()) return languageOverride_;
    // The first variable that is set decides, even if it names no language ("C"): that is how
    // the rest of the desktop reads them.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!IsSet(value)) continue;
        const std::string language = LanguageOfLocale(value);
        return language.empty() ? kDefaultLanguage : language;
    }
    return kDefaultLanguage;
}

void Platform::SetLanguageOverride(std::string_view language) {
    if (language.empty()) {
        languageOverride_.clear();
        return;
    }
    const std::string code = LanguageOfLocale(language);
    // The size comparison refuses a full locale name: "es_ES" yields "es", but 2 is not 5. A
    // refused value leaves the earlier override in place.
    if (code.empty() || code.size() != language.size()) {
        Log::Warning("Ignored language \"" + Printable(language) + "\": expected a two-letter code such as es or en",
                     kCategory);
        return;
    }
    languageOverride_ = code;
}

bool Platform::IsOpenableURL(std::string_view url) { return IsWebAddress(url); }

bool Platform::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Log::Warning("Refused to open \"" + Printable(url) + "\": only http and https addresses open", kCategory);
        return false;
    }
    // Recorded before the opener runs, so the address stays listed even when opening fails.
    opened_.push_back(url);
    return opener_ && opener_(url);
}

bool Platform::OpenOnDesktop(const std::string& url) {
    if (!HasDisplay()) return true;
    return RunProgram({{"xdg-open", url}, {}});
}

void Platform::UseDesktopPrograms() {
    runner_ = [this](const DesktopProgram& program) { return StartOnDesktop(program); };
}

bool Platform::RunProgram(const DesktopProgram& program) {
    // StartOnDesktop reads arguments.front() without checking, so an empty list must stop here.
    if (program.arguments.empty() || program.arguments.front().empty()) return false;
    started_.push_back(program);
    return runner_ && runner_(program);
}

bool Platform::StartOnDesktop(const DesktopProgram& program) {
    ReapChildren();
    const std::string& name = program.arguments.front();
    std::vector<std::string> arguments = program.arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The input goes through a pipe that only the child's standard input keeps open.
    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const bool withInput = !program.input.empty();
    if (withInput) {
        // Close-on-exec keeps both original ends out of the started program; only the copy made by
        // dup2 survives, as its standard input. If the child inherited the write end, it would
        // never see the end of its input.
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            Log::Error("Could not start " + name + ": " + std::strerror(errno), kCategory);
            return false;
        }
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    } else {
        // Nothing of the game's own input reaches it.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    // Nor does it keep the game's output open: some (xclip) stay behind to serve the clipboard.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, name.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the game's read end closed, a child that exits early makes the write fail with EPIPE
    // instead of leaving it blocked on a full pipe.
    if (withInput) close(pipeEnds[0]);
    // posix_spawnp returns its error number, so the message uses that and not errno.
    if (error != 0) {
        if (withInput) close(pipeEnds[1]);
        Log::Error("Could not start " + name + ": " + std::strerror(error), kCategory);
        return false;
    }
    children_.push_back(pid);
    if (withInput) {
        WriteAll(pipeEnds[1], program.input);
        // Closing the last write end is what tells the child its input is complete.
        close(pipeEnds[1]);
    }
    return true;
}

bool Platform::OpenFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error || !std::filesystem::is_regular_file(absolute, error)) {
        Log::Warning("Refused to open \"" + Printable(file.string()) + "\": it is not a file", kCategory);
        return false;
    }
    if (!HasDisplay()) return true;
    // An absolute path never reads as an option of the opener.
    return RunProgram({{"xdg-open", absolute.string()}, {}});
}

bool Platform::CopyTextToClipboard(const std::string& text) {
    if (!HasDisplay()) return true;
    return RunProgram({{"xclip", "-selection", "clipboard"}, text});
}

bool Platform::ShowDesktopNotification(const std::string& title, const std::string& body) {
    // "--" ends the options: a title that starts with a dash is still the title.
    return RunProgram({{"notify-send", "--app-name=Vantor Flick", "--", title, body}, {}});
}

void Platform::ReapChildren() {
    // WNOHANG gives 0 while a child still runs, which keeps it listed. Its pid (ended) or -1
    // (nothing to wait for) drops it. Since this never blocks, programs still running when the
    // game closes are left running.
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

ScreenPixels Platform::CaptureScreen() const {
    if (!capturer_) return {};
    ScreenPixels pixels = capturer_();
    if (pixels.Empty() && pixels.width == 0 && pixels.height == 0) return {};  // no frame drawn yet
    // Negative sizes become 0 before the conversion to an unsigned type. A 2x3 capture must hold
    // 24 bytes.
    const auto expected =
        static_cast<std::size_t>(std::max(pixels.width, 0)) * static_cast<std::size_t>(std::max(pixels.height, 0)) * 4u;
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != expected) {
        Log::Error("Screen capture gave " + std::to_string(pixels.rgba.size()) + " bytes for " +
                       std::to_string(pixels.width) + "x" + std::to_string(pixels.height) + " pixels",
                   kCategory);
        return {};
    }
    return pixels;
}

void Platform::ReceiveLink(std::string url) {
    // Links are held only while nobody listens; once 8 wait, further ones are dropped.
    if (linkReceived_.HasListeners()) {
        linkReceived_.Invoke(url);
    } else if (heldLinks_.size() < MaxHeldLinks) {
        heldLinks_.push_back(std::move(url));
    }
}

EventList<const std::string&>::ScopedListener Platform::ListenForLinks(std::function<void(const std::string&)> onLink) {
    auto listener = linkReceived_.Listen(onLink);
    // The exchange empties heldLinks_ before the first call, so each held link is replayed once,
    // and a link arriving from inside the callback cannot change the list being walked.
    for (const std::string& url : std::exchange(heldLinks_, {})) onLink(url);
    return listener;
}

void Platform::OnFrameEnd() {
    // Both flags clear together: a second press in a frame whose press was taken is not offered
    // again, but one in the next frame is.
    backPressed_ = false;
    backTaken_ = false;
    ReapChildren();
}

}  // namespace engine
