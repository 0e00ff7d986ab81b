/*
 * Holds the model files of one update in memory, keyed by their absolute, case-resolved paths, and
 * passes entity reads and edits on to each file's HeldFile. Held reads a file from disk on its
 * first use and records it in order_. HoldText puts in a new text marked as changed. Forget drops
 * a file without writing it. Flush writes the changed files in order of first use, then clears
 * files_, order_ and keys_, so any later use reads from disk again.
 */
#include "entity/ModelFileCache.h"

#include "base/EntityTokens.h"
#include "base/PathUtilities.h"
#include "entity/EntityEdits.h"
#include "platform/FileSystem.h"
#include "platform/ReplacingFile.h"

#include <string_view>
#include <vector>

namespace vld {

namespace {

// Gathers the held text as views into it, then writes them through a replacing file. The views
// point into the held text, so the file must stay unchanged until Write returns. The first of
// Create, Write or Commit that fails gives false, and the later steps are not run.
bool WriteHeldFile(const std::string& path, const HeldFile& file, std::string& error) {
    std::vector<std::string_view> pieces;
    file.ForEachPiece([&](std::string_view piece) {
        pieces.push_back(piece);
        return true;
    });
    const std::unique_ptr<platform::ReplacingFile> out = platform::ReplacingFile::Create(path, error);
    return out != nullptr && out->Write(pieces) && out->Commit(error);
}

}  // namespace

ModelFileCache::ModelFileCache() : currentDirectory_(platform::CurrentDirectory()) {}

std::string ModelFileCache::FindEntity(const std::string& file, const std::string& keyword,
                                       const std::string& id) {
    HeldFile* held = Held(file);
    // A file that cannot be read and an entity that is absent both give the empty text.
    return held == nullptr ? std::string{} : held->Body(keyword, id).value_or(std::string{});
}

std::string ModelFileCache::ReadEntity(const std::string& file, const std::string& keyword,
                                       const std::string& id) {
    // The same lookup as FindEntity, with the table part taken off the body.
    return entity::WithoutTablePart(FindEntity(file, keyword, id));
}

std::vector<std::string> ModelFileCache::ReadAllEntities(const std::string& file,
                                                         const std::string& keyword) {
    HeldFile* held = Held(file);
    return held == nullptr ? std::vector<std::string>{} : held->Bodies(keyword);
}

bool ModelFileCache::ReplaceEntity(const std::string& file, const std::string& keyword, const std::string& id,
                                   const std::string& body) {
    HeldFile* held = Held(file);
    if (held == nullptr) {
        return false;
    }
    // The line end passed in is ignored: the entity text is made from keyword and body alone.
    held->Place(keyword, id, [&](std::string_view) { return entity::EntityText(keyword, body); });
    return true;
}

bool ModelFileCache::ReplaceEntityWithTable(const std::string& file, const std::string& keyword,
                                            const std::string& id, const std::string& body,
                                            const std::string& prnFile) {
    // The PRN rows are read first, from the cache when that file is held and from disk otherwise.
    // The body must hold a complete table part and the rows must be readable; otherwise the model
    // file is not even loaded and false is returned.
    const std::optional<std::string> rows = ReadText(prnFile);
    HeldFile* held = entity::FindTablePart(body).Complete() && rows ? Held(file) : nullptr;
    if (held == nullptr) {
        return false;
    }
    held->Place(keyword, id, [&](std::string_view lineEnd) {
        return *entity::EntityTextWithTable(keyword, body, *rows, lineEnd);
    });
    return true;
}

bool ModelFileCache::HasAttributeValue(const std::string& file, const std::string& keyword,
                                       const std::string& attribute, const std::string& value) {
    HeldFile* held = Held(file);
    return held != nullptr && held->HasAttributeValue(keyword, attribute, value);
}

std::string_view ModelFileCache::LineEnd(const std::string& file) {
    const HeldFile* held = Held(file);
    return held == nullptr ? "\r\n" : held->LineEnd();
}

std::optional<std::string> ModelFileCache::ReadText(const std::string& file) {
    // Looks only among the held files, without calling Held, so a file read from disk here is not
    // held afterwards; a held text is returned as a copy.
    if (const auto held = files_.find(Key(file)); held != files_.end()) {
        return held->second->Text();
    }
    return platform::ReadWholeFile(file);
}

std::optional<std::size_t> ModelFileCache::TextSize(const std::string& file) {
    const HeldFile* held = Held(file);
    return held == nullptr ? std::nullopt : std::optional<std::size_t>(held->Size());
}

bool ModelFileCache::Exists(const std::string& file) {
    return Held(file) != nullptr;
}

void ModelFileCache::HoldText(const std::string& file, std::string content) {
    const std::string key = Key(file);
    // operator[] makes an empty slot for a new key, and only then is the key added to order_. A
    // file whose text is replaced keeps its place of first use.
    std::unique_ptr<HeldFile>& held = files_[key];
    if (held == nullptr) {
        order_.push_back(key);
    }
    held = std::make_unique<HeldFile>(std::move(content), true);
}

void ModelFileCache::Forget(const std::string& file) {
    const std::string key = Key(file);
    // order_ is changed only when the file was held, which keeps order_ and files_ in step.
    if (files_.erase(key) != 0) {
        std::erase(order_, key);
    }
}

bool ModelFileCache::Flush(std::string& error) {
    bool ok = true;
    for (const std::string& key : order_) {
        // at finds every key here, because Held, HoldText and Forget add keys to order_ and files_
        // together and remove them together.
        const HeldFile& file = *files_.at(key);
        std::string reason;
        if (file.Changed() && !WriteHeldFile(key, file, reason)) {
            // Failures are joined by "; ", each given as path, then reason. A failed file does not
            // stop the writing of the others.
            error += (ok ? "" : "; ") + key + ": " + reason;
            ok = false;
        }
    }
    // All files are let go of, whether or not their write succeeded.
    files_.clear();
    order_.clear();
    keys_.clear();
    return ok;
}

std::string ModelFileCache::Key(const std::string& file) {
    // The key for each spelling of a path is worked out once and then reused. Spellings that
    // resolve to the same absolute path share one held file.
    const auto known = keys_.find(file);
    if (known != keys_.end()) {
        return known->second;
    }
    std::string path = file;
    MakeAbsolutePath(path, PathStyle::Native(), currentDirectory_);
    return keys_.emplace(file, platform::ResolveCase(path)).first->second;
}

HeldFile* ModelFileCache::Held(const std::string& file) {
    const std::string key = Key(file);
    if (const auto held = files_.find(key); held != files_.end()) {
        return held->second.get();
    }
    // A file that cannot be read is not remembered, so a later call tries the disk again.
    std::optional<std::string> content = platform::ReadWholeFile(key);
    if (!content) {
        return nullptr;
    }
    order_.push_back(key);
    return files_.emplace(key, std::make_unique<HeldFile>(std::move(*content))).first->second.get();
}

}  // namespace vld
