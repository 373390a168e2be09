/*
 * Describes the Users table, gathers the text by which a user is searched, and turns a password
 * into the digest that UPass holds. The digest and the role are columns of the table but stay out
 * of the search text.
 */
#include "model/Model.Users.h"

#include "platform/base/Text.h"

#include <QCryptographicHash>

const TOrmTable& TOrmUsers::Table()
{
    static const TOrmTable table = RecordTable("Users", {
                                                            Field<&TOrmUsers::UName>("UName"),
                                                            Field<&TOrmUsers::UFullName>("UFullName"),
                                                            Field<&TOrmUsers::UPass>("UPass"),
                                                            Field<&TOrmUsers::URole>("URole"),
                                                            Field<&TOrmUsers::LatestRevision>("LatestRevision"),
                                                            Field<&TOrmUsers::LoginCount>("LoginCount"),
                                                        });
    return table;
}

std::string TOrmUsers::SearchText() const
{
    return UpperAscii(fmt::format("{}{}{}{}{}{}", ID, UName, UFullName, Notes, LatestRevision, LoginCount));
}

std::string PasswordDigest(const std::string& password)
{
    // The hash covers the string's bytes as they stand, so case and blanks count. An empty
    // password also gives 32 characters, not an empty text.
    return QCryptographicHash::hash(QByteArray::fromStdString(password), QCryptographicHash::Md5).toHex().toStdString();
}
