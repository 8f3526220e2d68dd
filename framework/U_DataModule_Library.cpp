#include "framework/U_DataModule_Library.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "erpdb/Erpdb.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"

TDataModule_Library* DataModule_Library = nullptr;

namespace fw {

void TcxLocalizer::LoadFromFile(const std::string& path, int index) {
    // The sections are read in the file's order: the index counts languages as the file lists
    // them (a settings reader would sort them by name).
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot open file \"" + path + "\": " + f.errorString().toStdString());
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> secoes;
    QByteArray dados = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error("Cannot read file \"" + path + "\": " + f.errorString().toStdString());
    if (dados.startsWith("\xEF\xBB\xBF")) dados.remove(0, 3);
    for (const QByteArray& bruta : dados.split('\n')) {
        QString linha = QString::fromUtf8(bruta).trimmed();
        if (linha.isEmpty() || linha.startsWith(';') || linha.startsWith('#')) continue;
        if (linha.startsWith('[') && linha.endsWith(']')) {
            secoes.push_back({linha.mid(1, linha.size() - 2).trimmed().toStdString(), {}});
            continue;
        }
        qsizetype igual = linha.indexOf('=');
        if (igual <= 0 || secoes.empty()) continue;
        secoes.back().second[linha.left(igual).trimmed().toStdString()] = linha.mid(igual + 1).trimmed().toStdString();
    }
    texts_.clear();
    Language.clear();
    LanguageIndex = 0;
    if (secoes.empty()) return;
    index = std::clamp(index, 0, int(secoes.size()) - 1);
    LanguageIndex = index;
    Language = secoes[size_t(index)].first;
    texts_ = std::move(secoes[size_t(index)].second);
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

TDataModule_Library::~TDataModule_Library() {
    if (cxLocalizer.Active) ui::setGridCaptionTexts({});
    Database1.Close();
}

std::string TDataModule_Library::PastaExecutavel() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

void TDataModule_Library::DataModuleCreate() {
    std::string arquivo = PastaExecutavel() + "/traducaodevexpress.ini";
    std::error_code ec;
    // Anything by that name that is there but cannot be read (a folder, no permission) fails the
    // start-up with the reason; only a missing file is no error.
    if (std::filesystem::symlink_status(arquivo, ec).type() == std::filesystem::file_type::not_found) return;
    AtivaLocalizador(arquivo);
}

void TDataModule_Library::AtivaLocalizador(const std::string& arquivo) {
    cxLocalizer.LoadFromFile(arquivo, 1);
    cxLocalizer.Active = true;
    // The grids of this library show their column captions through the localizer.
    ui::setGridCaptionTexts([this](const QString& caption) {
        return QString::fromStdString(cxLocalizer.text(caption.toStdString(), caption.toStdString()));
    });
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
