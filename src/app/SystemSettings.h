#pragma once

#include "app/IniFile.h"

#include <QString>
#include <QStringList>

inline const QString kMainSection = QStringLiteral("main");
inline const QString kCompaniesSection = QStringLiteral("companies");
inline const QString kSettingsFileName = QStringLiteral("system_options.ini");

constexpr int kShortcutCount = 28;

// Menu commands that take the configurable shortcuts, in the order of the setting "shortcuts".
const QStringList &ShortcutCommands();
const QStringList &DefaultShortcuts();
inline const QStringList kDefaultDdsValues = {QStringLiteral("20"), QStringLiteral("19"), QStringLiteral("9"),
                                              QStringLiteral("7"), QStringLiteral("0")};

// The installation's settings, read once at start and changed by the windows that write them.
struct TSystemSettings
{
    QString mysql_host = QStringLiteral("localhost");
    int mysql_port = 3306;
    int currency_decimals = 2;
    int currency_row_total_decimals = 2;
    int quantity_decimals = 0;
    bool show_tray_icon = false;
    bool show_both_icons = false;
    bool show_tray_hint = true;
    int settings_page = 0;
    bool gray_print = true;
    bool show_hints = true;
    bool show_cipher = true;
    bool show_signatures = true;
    int start_page = 0;
    bool show_close_msg = true;
    bool log_file = true;
    bool create_db_auto_backup = false;
    QString service_directory;
    QString service_mail;
    bool show_print_dialog = true;
    int print_copies = 1;
    int receipt_type = 0;
    bool print_direct = false;
    int used_numbers = 0;
    int invoice_rows = 1;
    int proinvoice_rows = 1;
    int receipt_rows = 1;
    int protocol_rows = 1;
    int print_template_index = 2;
    int print_company_title_index = 0;
    int auto_fill_article_code_in_document = 0;
    int auto_fill_client_info_from_nap = 1;
    bool check_client_eik = true;
    bool check_duplicate_clients = true;
    QString smtp_server;
    QString smtp_account;
    QString smtp_mail;
    QString smtp_reply_mail;
    bool smtp_ssl = false;
    int smtp_port = 25;
    QString smtp_sign;
    // Certificates of a mail server with its own CA (PEM file); empty: the system's.
    QString smtp_ca_file;
    // Where logs and system information go for analysis; empty: they are not sent.
    QString support_mail;
    QStringList shortcuts = DefaultShortcuts();
    QStringList dds_values = kDefaultDdsValues;
    int current_company_index = 0;
    bool show_author_link = true;
    bool save_receipt_store_info = true;
    bool invoice_payment_bank_paid_status = true;
    bool protocol_payment_bank_paid_status = true;
    bool receipt_payment_bank_paid_status = true;
    bool hide_dds_zero_sum = false;
    bool export_documents_zip = false;
    bool delete_all_documents = false;
    double currency_fixing_eur = 1.95583;
    QString bankdocs_bank;
    QString bankdocs_office;
    QString bankdocs_address;
    QString bankdocs_company_name;
    QString bankdocs_company_eik;
    QString bankdocs_company_phone;
    QString bankdocs_company_iban;
    int bankdocs_company_account_id = 0;
    QString export_folder;
    // The main company is not listed in section "companies"; its name and EIK live here.
    QString main_company_name;
    QString main_company_eik;
};

extern TSystemSettings SysSettings;

// Reads the settings file into SysSettings, sets DataDir and DbDir, builds the company list
// and writes the folder lines of the log. LogDir and AppDir must be set.
void LoadSystemSettings();

// Reads every key from one file; no side effects beyond the returned values.
TSystemSettings ReadSystemSettings(const TIniFile &ini, const QString &dataDir);

// The file that start-up reads: LogDir's when it exists, else the program folder's.
QString SettingsFileToRead();
// The settings as start-up reads them: that file with the keys of DataDir's file laid over it.
TIniFile ReadSettingsFile();
QString SettingsFileToWrite();

// Each opens DataDir's settings file, writes one key and closes it; failures are not reported.
void WriteSettingInteger(const QString &section, const QString &key, qint64 value);
void WriteSettingBool(const QString &section, const QString &key, bool value);
void WriteSettingText(const QString &section, const QString &key, const QString &value);
void WriteSettingFloat(const QString &section, const QString &key, double value);
void WriteSettingTexts(const QString &section, const QStringList &keys, const QStringList &values);
void EraseSettingsSection(const QString &section);
// Erases the section and writes these keys into it, in one writing of the file.
void ReplaceSettingsSection(const QString &section, const QStringList &keys, const QStringList &values);
