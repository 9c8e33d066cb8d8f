// Feeds arbitrary bytes to every reader of the client's local files and
// stored values: the deployment settings, a script file, the settings store
// (prefs.json), the kept purchase receipts and a store's receipt text, the
// secure store's file, its sealed values, and the remembered login built
// from them. Each reader must accept the text or refuse it with its reason,
// and keep its promises either way (a refused file is set aside, a stored
// value reads back as it was written, a sealed value opens to what was
// sealed), never crash or leak.
//
// Input: byte 0 picks the reader (modulo 8); the rest is the file or value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Script.h"
#include "app/Settings.h"
#include "core/TextEncoding.h"
#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PurchaseStore.h"
#include "engine/platform/SecureStore.h"
#include "shell/PurchaseFlow.h"
#include "shell/RememberedLogin.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void Settings(std::string_view text) {
    velkora::LoadedSettings loaded;
    std::string error;
    const bool accepted = velkora::ParseDeploymentSettings(text, "/tmp", loaded, error);
    fuzz::Check(accepted || !error.empty());
}

void ScriptFile(std::string_view text) {
    velkora::Script script;
    std::string error;
    const bool accepted = velkora::ParseScript(text, "fuzz.script", script, error);
    fuzz::Check(accepted || !error.empty());
}

void PrefsFile(std::string_view text) {
    engine::DataFolder& folder = engine::DataFolder::Default();
    fuzz::Check(folder.WriteFile(engine::Prefs::kFileName, text));
    engine::Prefs prefs(folder);
    prefs.GetInt("mute");
    prefs.GetFloat("volume");
    prefs.GetString("user");
    // Whatever was read (or set aside), the store keeps what it is given.
    const std::string value = core::Utf16ToUtf8(core::Utf8ToUtf16(text.substr(0, 64)));
    fuzz::Check(prefs.SetString("fuzz", value));
    prefs.Reload();
    fuzz::Check(prefs.GetString("fuzz") == value);
}

void KeptReceiptsFile(std::string_view text) {
    engine::DataFolder& folder = engine::DataFolder::Default();
    fuzz::Check(folder.WriteFile(shell::KeptReceipts::kFileName, text));
    const auto kept = shell::KeptReceipts::Load();
    for (const shell::KeptReceipt& receipt : kept)
        shell::KeptReceipts::Forget(receipt.transaction_id);
    fuzz::Check(shell::KeptReceipts::Keep({"fuzz-1", "{}"}));
    const auto after = shell::KeptReceipts::Load();
    fuzz::Check(!after.empty() && after.back().transaction_id == "fuzz-1");
}

void ReceiptText(std::string_view text) {
    std::string error;
    const auto receipt = engine::StoreReceipt::Parse(text, &error);
    fuzz::Check(receipt.has_value() || !error.empty());
    if (receipt) {
        const auto again = engine::StoreReceipt::Parse(receipt->ToJson());
        fuzz::Check(again && again->transaction_id == receipt->transaction_id &&
                    again->purchase_token == receipt->purchase_token);
    }
}

void SecretsFile(std::string_view text) {
    engine::SecureStore& secrets = engine::Platform::Secrets();
    fuzz::Check(secrets.Set("seen", "1"));  // the key and a store exist
    fuzz::Check(engine::DataFolder::Default().WriteFile(engine::SecureStore::kStoreFile, text));
    secrets.Get("seen");
    // A store that could not read its file starts again and still keeps values.
    fuzz::Check(secrets.Set("after", "2"));
    fuzz::Check(secrets.Get("after") == std::optional<std::string>("2"));
}

void SecretValues(std::string_view text) {
    engine::SecureStore& secrets = engine::Platform::Secrets();
    const std::string name(text.substr(0, text.size() / 2));
    const std::string value(text.substr(text.size() / 2));
    if (secrets.Set(name, value))
        fuzz::Check(secrets.Get(name) == std::optional<std::string>(value));
    if (const auto sealed = secrets.Seal(value)) {
        fuzz::Check(engine::SecureStore::LooksSealed(*sealed));
        fuzz::Check(secrets.Open(*sealed) == std::optional<std::string>(value));
    }
    const auto opened = secrets.Open(text);
    fuzz::Check(!opened || engine::SecureStore::LooksSealed(text));
    const std::string shown = secrets.OpenOrClearText(text);
    fuzz::Check(engine::SecureStore::LooksSealed(text) || shown == text);
}

void RememberedLogin(std::string_view text) {
    engine::Prefs& prefs = engine::Prefs::Default();
    const std::size_t cut = text.size() / 2;
    prefs.SetString(shell::RememberedLoginStore::kUserKey, text.substr(0, cut));
    prefs.SetString(shell::RememberedLoginStore::kRememberKey, "true");
    prefs.SetString(shell::RememberedLoginStore::kPasswordKey, text.substr(cut));
    shell::RememberedLoginStore::Read();
    // After a read nothing is left at rest in clear text.
    const std::string stored = prefs.GetString(shell::RememberedLoginStore::kPasswordKey);
    fuzz::Check(stored.empty() || engine::SecureStore::LooksSealed(stored));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (fuzz::SetUpScreens(), true);
    (void)silenced;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::TestPlatform platform;
    switch (data[0] % 8) {
        case 0:
            Settings(text);
            break;
        case 1:
            ScriptFile(text);
            break;
        case 2:
            PrefsFile(text);
            break;
        case 3:
            KeptReceiptsFile(text);
            break;
        case 4:
            ReceiptText(text);
            break;
        case 5:
            SecretsFile(text);
            break;
        case 6:
            SecretValues(text);
            break;
        default:
            RememberedLogin(text);
            break;
    }
    return 0;
}
