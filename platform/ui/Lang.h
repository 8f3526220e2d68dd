#pragma once
// The language dispatcher: the active language (1 Portuguese, 2 Spanish, 3 English) and, per
// window class, the texts of its components in the three languages. Every translated window
// attaches itself when created; switching the language rewrites the texts of every attached
// window.
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui {

enum Language : int { lgPortuguese = 1, lgSpanish = 2, lgEnglish = 3 };

struct Translation {
    std::string component;  // objectName of the component; empty = the window itself
    std::string property;   // "Caption", "Hint", "Text", "Items" (lines), or a Qt property name;
                            // empty for a text constant (component is then its id, "IDS_0")
    std::array<std::string, 3> texts;  // Portuguese, Spanish, English
};

// `base` with each of `own` replacing the entry of the same component and property (or added):
// a window's texts on top of its base window's.
std::vector<Translation> mergeTranslations(std::vector<Translation> base, const std::vector<Translation>& own);

class LangDispatcher {
public:
    static LangDispatcher& instance();

    int ActiveLanguage() const { return active_; }
    // Switches every attached window; languages out of 1..3 are ignored.
    void setActiveLanguage(int language);

    // The texts of a window class (adds to what the class has).
    void registerClass(const std::string& windowClass, std::vector<Translation> texts);
    const std::vector<Translation>& translations(const std::string& windowClass) const;

    // A text constant of the class in the active language (falls back to Portuguese, then to
    // the id itself).
    std::string text(const std::string& windowClass, const std::string& id) const;

    // Attaches a window: its texts are applied now and whenever the language changes; `onChange`
    // (optional) runs after each switch for texts the window builds itself.
    void attach(QWidget* window, const std::string& windowClass, std::function<void()> onChange = {});
    void detach(QWidget* window);
    // Applies the class's texts in the active language to one window.
    void apply(QWidget* window, const std::string& windowClass) const;

private:
    LangDispatcher() = default;
    struct Attached {
        QPointer<QWidget> window;
        std::string windowClass;
        std::function<void()> onChange;
    };
    int active_ = lgPortuguese;
    std::map<std::string, std::vector<Translation>> classes_;
    std::vector<Attached> attached_;
};

}  // namespace ui
