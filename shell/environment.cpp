#include "shell/environment.h"

#include "cardtable/scene.h"

#include <cctype>

#include "cardtable/hooks.h"
#include "framework/tessera.h"
#include "platform/files.h"
#include "shell/entry.h"

namespace shell {

namespace {

int32_t lasttable = -1, lastroom = -1;

// Makes a texture when its picture exists; a missing picture leaves the id below 1.
void optionaltexture(framework::TTSRApplication& form, int32_t& id, const std::string& file) {
  if (!platform::fileexists(file)) {
    if (id > 0) form.deletetexture(id);
    id = 0;
    return;
  }
  form.loadtexture(id, file);
}

} // namespace

std::string texturesetdir(const framework::TTSRApplication& form) {
  const int32_t set = form.appopt.textureset > 0 ? form.appopt.textureset : 5;
  return installdir() + "/data/bilder/" + std::to_string(set) + "/";
}

bool readparamtext(const std::string& text, TEnvParam& env) {
  TEnvParam e = env;
  struct Key {
    const char* name;
    int32_t TEnvParam::*field;
  };
  static const Key keys[] = {
      {"rund=", &TEnvParam::rund},       {"reflection=", &TEnvParam::reflection},
      {"tbreite=", &TEnvParam::tbreite}, {"thoehe=", &TEnvParam::thoehe},
      {"kbreite=", &TEnvParam::kbreite}, {"bbreite=", &TEnvParam::bbreite},
      {"bhoehe=", &TEnvParam::bhoehe},   {"blight=", &TEnvParam::blight},
      {"wbreite=", &TEnvParam::wbreite}, {"whoehe=", &TEnvParam::whoehe},
      {"wlight=", &TEnvParam::wlight},   {"gray=", &TEnvParam::gray},
      {"transparenz=", &TEnvParam::transparenz}, {"ref_weg=", &TEnvParam::ref_weg}};
  size_t at = 0;
  for (const Key& k : keys) {
    const size_t p = text.find(k.name, at);
    if (p == std::string::npos) return false;
    at = p + std::char_traits<char>::length(k.name);
    if (at + 2 > text.size()) return false;
    std::string digits = text.substr(at, 2);
    at += 2;
    // The value is two characters; a blank pads a one-digit number.
    size_t b = 0;
    while (b < digits.size() && digits[b] == ' ') ++b;
    size_t n = b;
    if (n < digits.size() && digits[n] == '-') ++n;
    const size_t first = n;
    while (n < digits.size() && std::isdigit(static_cast<unsigned char>(digits[n]))) ++n;
    if (n == first || n != digits.size()) return false;
    e.*k.field = std::stoi(digits.substr(b));
  }
  e.paramloaded = 1;
  env = e;
  return true;
}

void loadenv(framework::TTSRApplication& form, bool reload) {
  if (envparam.table < 1) envparam.table = 1;
  if (envparam.room < 1) envparam.room = 1;
  if (!reload && envparam.table == lasttable && envparam.room == lastroom) return;
  lasttable = envparam.table;
  lastroom = envparam.room;

  const std::string base = texturesetdir(form);
  const std::string tischdir = base + "env" + std::to_string(envparam.table) + "/";
  const std::string raumdir = base + "env" + std::to_string(envparam.room) + "/";

  // The user's copy is what is read; a missing source leaves the previous copy in place.
  const std::string copy = appdatadir() + "/param.txt";
  if (auto src = platform::readfile(tischdir + "param.txt")) {
    platform::forcedirectories(appdatadir());
    platform::writefileatomic(copy, *src);
  }
  envparam.paramloaded = 0;
  if (auto text = platform::readfile(copy)) readparamtext(*text, envparam);
  if (envparam.paramloaded) cardtable::setcleargrey(envparam.gray);

  form.setloadtext("Umgebungstexturen laden..");
  optionaltexture(form, tex_out, raumdir + "out.jpg");
  optionaltexture(form, tex_tisch, tischdir + "tisch.jpg");
  optionaltexture(form, tex_tisch3, tischdir + "tisch3.jpg");
  optionaltexture(form, tex_boden, raumdir + "boden.jpg");
  optionaltexture(form, tex_tischlm, tischdir + "tischlm.jpg");
  tex_tischlm_b = tex_tischlm;
  if (platform::fileexists(tischdir + "tischlm_b.jpg")) {
    tex_tischlm_b = 0;
    optionaltexture(form, tex_tischlm_b, tischdir + "tischlm_b.jpg");
  }
  cardtable::clothchanged();
}

} // namespace shell
