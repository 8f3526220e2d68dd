#include "framework/U_DataModule_Library.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <filesystem>
#include <stdexcept>

#include "erpdb/Erpdb.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"

TDataModule_Library* DataModule_Library = nullptr;

namespace fw {

void TcxLocalizer::LoadFromFile(const std::string& path, int index) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot open file \"" + path + "\"");
    f.close();
    QSettings ini(QString::fromStdString(path), QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) throw std::runtime_error("Cannot read file \"" + path + "\"");
    QStringList langs = ini.childGroups();
    texts_.clear();
    Language.clear();
    if (langs.isEmpty()) {
        LanguageIndex = 0;
        return;
    }
    if (index >= langs.size()) index = int(langs.size()) - 1;
    if (index < 0) index = 0;
    LanguageIndex = index;
    Language = langs[index].toStdString();
    ini.beginGroup(langs[index]);
    for (const QString& k : ini.childKeys()) texts_[k.toStdString()] = ini.value(k).toString().toStdString();
    ini.endGroup();
}

std::string TcxLocalizer::text(const std::string& key, const std::string& fallback) const {
    if (!Active) return fallback;
    auto it = texts_.find(key);
    return it == texts_.end() ? fallback : it->second;
}

}  // namespace fw

TDataModule_Library::TDataModule_Library() : siLangDispatcher_Main(ui::LangDispatcher::instance()) {
    Database1.AfterConnect = [this](db::Database& d) { Database1AfterConnect(d); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() { Database1.Close(); }

std::string TDataModule_Library::PastaExecutavel() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

void TDataModule_Library::DataModuleCreate() {
    std::string arquivo = PastaExecutavel() + "/traducaodevexpress.ini";
    if (!std::filesystem::exists(arquivo)) return;
    cxLocalizer.LoadFromFile(arquivo, 1);
    cxLocalizer.Active = true;
}

void TDataModule_Library::Database1AfterConnect(db::Database& sender) {
    std::string senha = settings::value("database/role_password");
    // The password goes into the statement text (SET ROLE takes no bind); only a plain Oracle
    // password may, so a setting can never change what the statement does.
    if (!erpdb::isValidPassword(senha))
        throw std::runtime_error("A senha do papel MERIX_USER (configuração database/role_password) é inválida.");
    db::Query q;
    q.DatabaseObject = &sender;
    q.SQL.Add("SET ROLE " + std::string(erpdb::kUserRole) + " IDENTIFIED BY " + senha);
    q.ExecSQL();
    q.SQL.Clear();
    q.SQL.Add("BEGIN MERIX.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();
    q.SQL.Clear();
    q.SQL.Add("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(:empresa); END;");
    double empresa = 1;
    std::string texto = sender.Params().Values("DEFAULT COMPANY");
    try {
        size_t usado = 0;
        double v = std::stod(texto, &usado);
        if (usado == texto.size()) empresa = v;
    } catch (...) {
    }
    q.ParamByName("empresa").AsFloat(empresa);
    q.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::Query q("Data_Base");
    q.SQL.Add("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").AsFloat(codigo_empresa);
    q.ExecSQL();
}
