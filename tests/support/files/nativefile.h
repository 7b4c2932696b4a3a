#ifndef KELMTEST_NATIVEFILE_H
#define KELMTEST_NATIVEFILE_H

#include <QByteArray>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kelmtest {

// A path given as the file system's bytes, which need not be UTF-8.
inline std::filesystem::path nativePath(const QByteArray &path)
{
    return std::filesystem::path(path.toStdString());
}

// The bytes of a file, read past Qt, which cannot name every such path.
inline QByteArray fileContent(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return QByteArrayLiteral("(no readable file)");
    std::ostringstream content;
    content << file.rdbuf();
    return QByteArray::fromStdString(content.str());
}

} // namespace kelmtest

#endif // KELMTEST_NATIVEFILE_H
