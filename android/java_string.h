// Java strings to the game's UTF-8. Java hands out "modified" UTF-8 (surrogate pairs as two
// three-byte sequences, NUL as two bytes), which JSON parsers rightly refuse; the UTF-16 units are
// converted here instead. An unpaired surrogate becomes U+FFFD.
// Depends on JNI. Knows nothing of the bridge's messages.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

std::string utf8FromUtf16(std::u16string_view units);
// Empty for a null reference or when the JVM cannot give the characters.
std::string utf8FromJava(JNIEnv* env, jstring text);
