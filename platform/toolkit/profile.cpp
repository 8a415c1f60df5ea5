#include "platform/toolkit/profile.h"

#include "platform/system/drives.h"
#include "platform/system/ipc/shared_file.h"
#include "platform/system/text.h"
#include "platform/toolkit/internal/native.h"

#include <QSettings>
#include <QtEndian>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <tuple>
#include <utility>

namespace quorvan {
namespace {

QString KeyPath(std::string_view section, std::string_view key)
{
    return ToQt(section) + '/' + ToQt(key);
}

// The one rule of all exchanges, over the reader and the writer of a type.
template <class Value, class Default, class Read, class Write>
void Transfer(TIniFile& file, Value& value, std::string_view key, Default fallback, Read read, Write write)
{
    if (file.TransferMode == TTransferMode::Read)
        value = (file.*read)(file.Section, key, fallback);
    else if (!file.WriteDefaults && value == fallback)
        file.DeleteKey(file.Section, key);
    else
        (file.*write)(file.Section, key, value);
}

// Names the file in the runtime directory, where only the user's processes look. FNV-1a, which every build of
// the program computes alike.
std::string UseName(const std::string& hostPath)
{
    constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325U;
    constexpr std::uint64_t kPrime = 0x100000001b3U;
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(hostPath, error);
    std::uint64_t hash = kOffsetBasis;
    for (const char c : error ? hostPath : canonical.string())
        hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
    char digits[17] = {};
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("profile-") + digits;
}

} // namespace

// QSettings forgets the deletion of a key that it has not read, so a key that another instance wrote since the
// last read would outlive it. The store therefore notices when the file is no longer the one it read.
struct TIniFile::TStore : QSettings {
    // Another instance replaces the file, and so gives it a new inode.
    using TVersion = std::tuple<ino_t, off_t, std::int64_t, std::int64_t>;

    explicit TStore(std::string path)
        : QSettings(QString::fromStdString(path), QSettings::IniFormat), hostPath(std::move(path)),
          lastRead(Version())
    {}

    TVersion Version() const
    {
        struct stat info {};
        if (::stat(hostPath.c_str(), &info) != 0)
            return {};
        return {info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    }

    void Sync()
    {
        sync();
        lastRead = Version();
    }

    const std::string hostPath;
    TVersion lastRead;
};

TIniFile::TIniFile(std::string fileName)
    : FFileName(std::move(fileName)),
      FStore(std::make_unique<TStore>(sys::ToHostPath(FFileName, sys::Access::Write).value_or("")))
{
    // A lock that nobody can take is no reason to lose the settings.
    auto use = sys::SharedFile::Create(UseName(FStore->hostPath), 1);
    FFirstUser = use || use.Error().Code() != EBUSY;
    if (use)
        FUse = std::move(*use);
}

TIniFile::~TIniFile() = default;

bool TIniFile::Flush()
{
    FStore->Sync();
    return FStore->status() != QSettings::AccessError;
}

// A text that was written by hand reads as a list when it holds a comma.
std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const QVariant value = FStore->value(KeyPath(section, key));
    if (!value.isValid() || value.typeId() == QMetaType::QByteArray)
        return std::string(fallback);
    return FromQt(value.toStringList().join(','));
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const
{
    return sys::ParseInt(ReadString(section, key, {})).value_or(fallback);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
    return ReadInteger(section, key, fallback) != 0;
}

std::uint32_t TIniFile::ReadBinary(std::string_view section, std::string_view key, std::uint32_t fallback) const
{
    const QVariant value = FStore->value(KeyPath(section, key));
    const QByteArray bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
    return bytes.size() == sizeof fallback ? qFromLittleEndian<std::uint32_t>(bytes.data()) : fallback;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    FStore->setValue(KeyPath(section, key), ToQt(value));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteInteger(section, key, value);
}

void TIniFile::WriteBinary(std::string_view section, std::string_view key, std::uint32_t value)
{
    QByteArray bytes(sizeof value, '\0');
    qToLittleEndian(value, bytes.data());
    FStore->setValue(KeyPath(section, key), bytes);
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    if (FStore->Version() != FStore->lastRead)
        Flush();
    FStore->remove(KeyPath(section, key));
}

void TIniFile::Exchange(std::string& value, std::string_view key, std::string_view fallback)
{
    Transfer(*this, value, key, fallback, &TIniFile::ReadString, &TIniFile::WriteString);
}

void TIniFile::Exchange(std::int32_t& value, std::string_view key, std::int32_t fallback)
{
    Transfer(*this, value, key, fallback, &TIniFile::ReadInteger, &TIniFile::WriteInteger);
}

void TIniFile::ExchangeBinary(std::uint32_t& value, std::string_view key, std::uint32_t fallback)
{
    Transfer(*this, value, key, fallback, &TIniFile::ReadBinary, &TIniFile::WriteBinary);
}

} // namespace quorvan
