// The settings file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quorvan {

enum class TTransferMode { Read, Write };

// INI text, replaced atomically and merged with what other instances have written. What is written reaches the
// file when the message loop is next idle, at Flush, and when the object goes.
class TIniFile {
public:
    explicit TIniFile(std::string fileName); // in drive form; it need not exist
    ~TIniFile();

    const std::string& FileName() const { return FFileName; }
    // Whether no other running process had the file open before this one. Each copy of the program has its own
    // file, so this is the first process of the copy, whatever number its session gets.
    bool IsFirstUser() const { return FFirstUser; }
    bool Flush(); // also reads what others have written; false when the file cannot be written

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    std::uint32_t ReadBinary(std::string_view section, std::string_view key, std::uint32_t fallback) const;
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void WriteBinary(std::string_view section, std::string_view key, std::uint32_t value);
    void DeleteKey(std::string_view section, std::string_view key);

    // These read or write a key of `Section`, as `TransferMode` says. Without `WriteDefaults`, a value that equals
    // its default is deleted.
    void Exchange(std::string& value, std::string_view key, std::string_view fallback);
    void Exchange(std::int32_t& value, std::string_view key, std::int32_t fallback);
    void ExchangeBinary(std::uint32_t& value, std::string_view key, std::uint32_t fallback);

    TTransferMode TransferMode = TTransferMode::Read;
    bool WriteDefaults = true;
    std::string Section;

private:
    struct TStore;

    std::string FFileName;
    std::unique_ptr<TStore> FStore;
    std::shared_ptr<void> FUse; // held while this process is the first user
    bool FFirstUser = false;
};

// The program's settings, which whoever makes the application object opens and closes.
inline TIniFile* IniFile = nullptr;

} // namespace quorvan
