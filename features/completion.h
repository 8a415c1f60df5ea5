// The word at the end of a command line, and what it may be completed to.
#pragma once

#include "features/directory_memory.h"
#include "platform/system/files.h"
#include "platform/system/full_text.h"

#include <vector>

namespace quorvan {

struct TCandidate {
    std::string item; // as a list or a hint shows it
    std::string name; // as it is spelled on the disk
    enum { Entry, Program, InternalCommand } kind = Entry;
    std::string pathDirectory{}; // of a program that was found along PATH
    sys::FullText fullName{};    // `name` with the real characters of its stand-ins, where it has any
};

struct TMatchCount {
    std::size_t count = 0;
    std::string item; // of one of them
};

class TCompletion {
public:
    // `directories` has to outlive it.
    TCompletion(std::string_view line, const TDirectoryMemory& directories);

    bool IsCommandWord() const { return FIsCommandWord; }
    const std::string& TextBeforeWord() const { return FBefore; }
    const std::string& Word() const { return FWord; }             // without its quotes
    const std::string& Arguments() const { return FArguments; }   // of the word's command, as they were typed
    bool IsSpecialSyntaxCommand(std::string_view commands) const; // they are separated by ";"

    // The full path, with a wildcard, that is searched for; empty for a switch.
    std::string ExpandPartialPath() const;

    std::vector<TCandidate> Candidates() const;
    // These cost less than the candidates.
    bool AnyCommandMatches() const;
    TMatchCount CountArguments() const;

    // The whole line, with the candidate in place of the word.
    std::string CompletedLine(const TCandidate& candidate) const;
    // The same with the real characters of `typed`, which this was made of, before the word, and of the name.
    sys::FullText CompletedLine(const TCandidate& candidate, const sys::FullText& typed) const;
    // Whether the candidate's name goes on as the word was really typed; a stand-in may show a different
    // character alike.
    bool GoesOn(const TCandidate& candidate, const sys::FullText& typed) const;

private:
    bool IsSwitch() const;
    std::string_view TypedDirectory() const;
    std::string NamePattern() const;
    std::string SearchedDirectory() const;
    std::string DirectoryItem(const std::string& name) const;
    bool IsArgument(const sys::FileEntry& entry) const;
    TCandidate ArgumentCandidate(const sys::FileEntry& entry) const;
    std::vector<TCandidate> CommandCandidates() const;
    std::vector<TCandidate> ArgumentCandidates() const;
    std::string ShortestCommand(const TCandidate& program) const;
    std::string CompletedPath(const std::string& name) const;

    const TDirectoryMemory* FDirectories;
    std::string FBefore; // the line up to the word
    std::string FTyped;  // the word with its quotes
    std::string FWord;
    std::string FCommand;
    std::string FArguments;
    bool FIsCommandWord = false;
    bool FDirectoriesOnly = false;
};

} // namespace quorvan
