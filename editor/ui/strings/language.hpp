#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace zek::strings {

// The two interface languages. Every key of the string table exists in both.
enum class Language { Ja, En };

// "ja" or "en".
std::string_view languageCode(Language language);

// The interface language for the `ui.language` setting ("system", "ja", "en").
// "ja" and "en" are taken as they are; "system" (and any other value) follows the
// platform's preferred language tag: Japanese when the tag, lower-cased, begins with "ja".
Language resolveLanguage(std::string_view setting, std::string_view platformTag);

// Reads one environment variable; answers nullptr when it is not set.
using EnvLookup = std::function<const char*(const char*)>;

// The preferred language tag of the user's session on Linux, from the environment in the
// order gettext uses: the first entry of LANGUAGE, then LC_ALL, LC_MESSAGES and LANG
// (e.g. "ja_JP.UTF-8"). Empty when none is set. The shell may pass a toolkit locale instead.
std::string systemLanguageTag(const EnvLookup& env);
std::string systemLanguageTag();

}  // namespace zek::strings
