#pragma once

#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

/// A text cell of a content row. A row in a loaded table points into the text the table was read
/// from, which the table keeps for as long as it lives, so loading copies no cell. A copy owns its
/// bytes: a row copied out of a table stays whole after the table is replaced (a content bundle
/// swaps tables in while a level is on screen). A move hands over what the text points at, so the
/// rows of a table that moves or grows still point into its text.
/// Reads like a `std::string_view`; converts to a `std::string` (a copy) where one is wanted.
class ContentText {
public:
    ContentText() = default;
    ContentText(std::string_view text) { Own(text); }  // NOLINT(google-explicit-constructor): set from any text
    ContentText(const std::string& text) : ContentText(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
    ContentText(const char* text) : ContentText(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)

    /// A text that points at `text` without copying it: `text` must outlive it and every move of it.
    /// For the loader of a table, whose rows point into the table's own text.
    static ContentText Borrowed(std::string_view text) {
        ContentText borrowed;
        borrowed.data_ = text.data();
        borrowed.size_ = text.size();
        return borrowed;
    }

    ContentText(const ContentText& other) { Own(other.View()); }
    ContentText(ContentText&& other) noexcept : data_(other.data_), size_(other.size_) {
        other.data_ = nullptr;
        other.size_ = 0;
    }
    ContentText& operator=(const ContentText& other) {
        if (this != &other) *this = ContentText(other);
        return *this;
    }
    ContentText& operator=(ContentText&& other) noexcept {
        if (this == &other) return *this;
        Free();
        data_ = other.data_;
        size_ = other.size_;
        other.data_ = nullptr;
        other.size_ = 0;
        return *this;
    }
    ~ContentText() { Free(); }

    std::string_view View() const { return {data_, size()}; }
    operator std::string_view() const { return View(); }  // NOLINT(google-explicit-constructor)
    operator std::string() const { return std::string(View()); }  // NOLINT(google-explicit-constructor)

    bool empty() const { return size() == 0; }
    std::size_t size() const { return size_ & ~OwnedBit; }
    const char* data() const { return data_; }
    const char* begin() const { return data_; }
    const char* end() const { return data_ + size(); }
    char operator[](std::size_t index) const { return data_[index]; }
    char front() const { return data_[0]; }
    char back() const { return data_[size() - 1]; }
    bool starts_with(std::string_view prefix) const { return View().starts_with(prefix); }
    bool ends_with(std::string_view suffix) const { return View().ends_with(suffix); }
    std::size_t find(std::string_view part, std::size_t from = 0) const { return View().find(part, from); }
    std::size_t find(char c, std::size_t from = 0) const { return View().find(c, from); }
    std::string_view substr(std::size_t from, std::size_t count = std::string_view::npos) const {
        return View().substr(from, count);
    }

    friend bool operator==(const ContentText& a, const ContentText& b) { return a.View() == b.View(); }
    friend bool operator==(const ContentText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const ContentText& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const ContentText& a, const char* b) { return a.View() == b; }
    friend auto operator<=>(const ContentText& a, const ContentText& b) { return a.View() <=> b.View(); }
    friend auto operator<=>(const ContentText& a, std::string_view b) { return a.View() <=> b; }
    friend auto operator<=>(const ContentText& a, const std::string& b) { return a.View() <=> std::string_view(b); }
    friend auto operator<=>(const ContentText& a, const char* b) { return a.View() <=> std::string_view(b); }
    friend std::string operator+(const ContentText& a, const ContentText& b) { return a + b.View(); }
    friend std::string operator+(const ContentText& a, std::string_view b) { return std::string(a.View()) += b; }
    friend std::string operator+(std::string_view a, const ContentText& b) { return std::string(a) += b.View(); }
    friend std::string operator+(const ContentText& a, const std::string& b) { return a + std::string_view(b); }
    friend std::string operator+(const std::string& a, const ContentText& b) { return std::string_view(a) + b; }
    friend std::string operator+(const ContentText& a, const char* b) { return a + std::string_view(b); }
    friend std::string operator+(const char* a, const ContentText& b) { return std::string_view(a) + b; }
    friend std::ostream& operator<<(std::ostream& out, const ContentText& text);

private:
    /// Set in `size_` when `data_` was allocated for this text.
    static constexpr std::size_t OwnedBit = std::size_t{1} << (sizeof(std::size_t) * 8 - 1);

    void Own(std::string_view text);
    void Free() {
        if (size_ & OwnedBit) delete[] data_;
    }

    const char* data_ = nullptr;
    std::size_t size_ = 0;  ///< the size, with `OwnedBit` when the bytes are this text's own
};
