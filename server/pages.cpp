#include "pages.h"

#include <httplib.h>

#include <ctime>

#include "captcha.h"
#include "charset.h"
#include "passwords.h"
#include "registration.h"
#include "store.h"

namespace server {
namespace {

const char* const kHtml = "text/html; charset=UTF-8";

const char* const kWhatsNewSimp =
    "云枰 5.52 已经发布：\r\n"
    "　　竞技场的成绩保存在用户中心，中断的对局可在下次启动时继续；\r\n"
    "　　悔棋、提和与认输规则不变。\r\n\r\n"
    "需要下载最新版本吗？";
const char* const kWhatsNewTrad =
    "雲枰 5.52 已經發布：\r\n"
    "　　競技場的成績保存在用戶中心，中斷的對局可在下次啟動時繼續；\r\n"
    "　　悔棋、提和與認輸規則不變。\r\n\r\n"
    "需要下載最新版本嗎？";

// Only characters a host and port are made of, so a forged Host header cannot inject text.
std::string HostOf(const httplib::Request& req) {
    std::string host = req.get_header_value("Host");
    if (host.empty() || host.size() > 100 ||
        host.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]") !=
            std::string::npos)
        return "127.0.0.1:8780";
    return host;
}

void Html(httplib::Response& res, std::string_view title, std::string_view body) {
    res.set_content(HtmlPage(title, body), kHtml);
}

std::string RegistrationMessage(const std::string& code, const std::string& name) {
    if (code == "ok")
        return "您已成功注册了帐号[" + HtmlEscape(name) + "]，现在就可以在云枰中登录了。";
    if (code == "empty") return "所有信息(用户名、密码、Email、验证码)都是必填的。";
    if (code == "email") return "Email不符合规格。";
    if (code == "tooshort") return "用户名和密码都不能少于6个字符。";
    if (code == "toolong") return "用户名不能超过15个字符。";
    if (code == "username") return "已经存在同样的用户名，或用户名含有不可用的字符。";
    if (code == "captcha") return "验证码错误，请重新输入。";
    if (code == "expired") return "验证码已过期，请重新输入。";
    return "您所提交的数据有错误，请重新填写。";
}

std::string RegistrationForm() {
    std::string session = RandomHex(8);
    for (char& c : session)
        if (c >= 'a') c = static_cast<char>(c - 32);
    return "<form method=\"post\" action=\"/users/?cmd=register\" accept-charset=\"UTF-8\">"
           "<input type=\"hidden\" name=\"session_id\" value=\"" +
           session +
           "\">"
           "<p><label>用户名 <input name=\"username\" maxlength=\"15\" required></label> "
           "6-15个字符(一个汉字算2个字符)</p>"
           "<p><label>密码 <input type=\"password\" name=\"password\" required></label> "
           "建议用字母、数字和符号的组合</p>"
           "<p><label>确认密码 <input type=\"password\" name=\"password2\" required></label></p>"
           "<p><label>Email <input type=\"email\" name=\"email\" required></label> "
           "仅用来找回密码</p>"
           "<p><img alt=\"验证码\" src=\"/users/?cmd=captcha&amp;session_id=" +
           session +
           "\"></p>"
           "<p><label>验证码 <input name=\"captcha\" maxlength=\"5\" required></label> "
           "数字0-9，字母A-F</p>"
           "<p><button>注册</button></p></form>";
}

std::string RankTable(Store& store) {
    auto entries = store.RankList(std::time(nullptr));
    if (entries.empty()) return "<p>近一个月内还没有选手参赛。</p>";
    std::string rows;
    for (size_t i = 0; i < entries.size(); ++i) {
        rows += "<tr><td>" + std::to_string(i + 1) + "</td><td>" + HtmlEscape(entries[i].name) +
                "</td><td>" + std::to_string(entries[i].rating) + "</td></tr>";
    }
    return "<table><tr><th>排名</th><th>选手</th><th>成绩</th></tr>" + rows + "</table>";
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string HtmlPage(std::string_view title, std::string_view body) {
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"UTF-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           HtmlEscape(title) +
           " - 云枰</title><style>"
           "body{font-family:sans-serif;max-width:44em;margin:2em auto;padding:0 "
           "1em;color:#222;line-height:1.6}"
           "header a{color:#8b0000;text-decoration:none;font-weight:bold}nav a{margin-right:1em}"
           "table{border-collapse:collapse}td,th{border-bottom:1px solid #ddd;padding:.2em "
           ".8em;text-align:left}"
           "input,textarea{font:inherit}footer{margin-top:3em;color:#777;font-size:small}"
           "</style></head><body><header><a href=\"/users/\">云枰用户中心</a></header><nav>"
           "<a href=\"/lumbrook/lumbrook.htm\">云枰</a><a "
           "href=\"/users/?cmd=register\">注册帐号</a>"
           "<a href=\"/lumbrook/download.jsp\">下载</a><a "
           "href=\"/users/?cmd=suggest\">意见和建议</a></nav>"
           "<h1>" +
           HtmlEscape(title) + "</h1>\n" + std::string(body) +
           "\n<footer>云枰中国象棋竞技场</footer></body></html>\n";
}

std::string VersionReply(std::string_view base) {
    std::string text = std::string(kCurrentVersion) + "\r\n" + std::string(base) +
                       "\r\n本棋谱由云枰生成，欢迎访问\r\n本棋譜由雲枰生成，歡迎訪問\r\n\r\n";
    return EncodeText(text, Charset::kGbk);
}

void ServeUsersPage(Store& store, const httplib::Request& req, httplib::Response& res) {
    std::string cmd = req.get_param_value("cmd");
    if (cmd == "getpassword") {
        Html(res, "找回密码",
             "<p>本用户中心由俱乐部自行管理。请把您的用户名和注册时填写的Email告诉俱乐部管理员，"
             "管理员核对后会为您重设密码。</p><p>重设密码后，请在云枰的登录窗口中用新密码登录。</"
             "p>");
    } else if (cmd == "register") {
        Html(res, "注册帐号", RegistrationForm());
    } else if (cmd == "suggest") {
        Html(res, "意见和建议",
             "<form method=\"post\" action=\"/users/?cmd=suggest\" accept-charset=\"UTF-8\">"
             "<p><label>称呼 <input name=\"name\" maxlength=\"30\"></label></p>"
             "<p><label>联系方式 <input name=\"contact\" maxlength=\"100\"></label></p>"
             "<p><textarea name=\"body\" rows=\"8\" cols=\"60\" maxlength=\"2000\" "
             "required></textarea></p>"
             "<p><button>提交</button></p></form>");
    } else {
        Html(res, "云枰用户中心",
             "<p>在云枰中登录后，竞技场的每一局都会记录在这里。</p>"
             "<p><a href=\"/users/?cmd=register\">注册帐号</a> · <a "
             "href=\"/users/?cmd=getpassword\">找回密码</a>"
             " · <a href=\"/lumbrook/charge.htm\">帐户充值</a></p><h2>成绩榜</h2>" +
                 RankTable(store));
    }
}

void PostUsersForm(Store& store, const httplib::Request& req, httplib::Response& res) {
    std::string cmd = req.get_param_value("cmd");
    if (cmd == "register") {
        std::string name = req.get_param_value("username"),
                    password = req.get_param_value("password");
        std::string code = password != req.get_param_value("password2")
                               ? "password2"
                               : Register(store, name, password, req.get_param_value("email"),
                                          req.get_param_value("session_id"),
                                          req.get_param_value("captcha"), std::time(nullptr));
        std::string message =
            code == "password2" ? "两遍密码不一致。" : RegistrationMessage(code, name);
        std::string body = "<p>" + message + "</p>";
        if (code != "ok") body += RegistrationForm();
        Html(res, "注册帐号", body);
    } else if (cmd == "suggest") {
        std::string text = req.get_param_value("body");
        if (text.empty() || text.size() > 4000 || DisplayWidth(text) < 0) {
            Html(res, "意见和建议",
                 "<p>请填写意见内容（不超过2000字）。</p><p><a "
                 "href=\"/users/?cmd=suggest\">返回</a></p>");
            return;
        }
        std::string name = req.get_param_value("name").substr(0, 60);
        std::string contact = req.get_param_value("contact").substr(0, 100);
        store.AddSuggestion(name, contact, text, std::time(nullptr));
        Html(res, "意见和建议",
             "<p>谢谢您的意见和建议，我们会认真阅读。</p><p><a "
             "href=\"/users/\">返回用户中心</a></p>");
    } else {
        res.status = 404;
    }
}

void ServeVersion(const httplib::Request& req, httplib::Response& res) {
    res.set_content(VersionReply(HostOf(req)), "text/plain; charset=GBK");
}

void ServeWhatsNewSimplified(const httplib::Request&, httplib::Response& res) {
    res.set_content(EncodeText(kWhatsNewSimp, Charset::kGbk), "text/plain; charset=GBK");
}

void ServeWhatsNewTraditional(const httplib::Request&, httplib::Response& res) {
    res.set_content(EncodeText(kWhatsNewTrad, Charset::kBig5), "text/plain; charset=BIG5");
}

void ServeTime(const httplib::Request&, httplib::Response& res) {
    res.set_content(std::to_string(static_cast<long long>(std::time(nullptr))), "text/plain");
}

void ServeAdvertScript(const httplib::Request&, httplib::Response& res) {
    // The strip keeps its picture; the script only names the link.
    res.set_content(
        "(function(){var a=document.getElementsByTagName('a');"
        "for(var "
        "i=0;i<a.length;i++){a[i].title='\\u4e91\\u67b0\\u4e2d\\u56fd\\u8c61\\u68cb';}})();\n",
        "application/javascript");
}

void ServeChargePage(const httplib::Request&, httplib::Response& res) {
    Html(res, "帐户充值",
         "<p>悔棋：对前六位对手悔棋免费；新选手另有20次免费悔棋机会，用完后每次悔棋花费0.10元。"
         "VIP选手可无限次悔棋。</"
         "p><p>本用户中心由俱乐部自行管理，充值或升级到VIP选手请与俱乐部管理员联系。</p>");
}

void ServeDownloadPage(const httplib::Request&, httplib::Response& res) {
    Html(res, "下载云枰",
         std::string("<p>最新版本：云枰 ") + kCurrentVersion +
             "。</"
             "p><p>"
             "请向俱乐部管理员索取安装包，或从源代码构建。升级后原有的功能和成绩记录将完全保留。</"
             "p>");
}

void ServeWeiboLandingPage(const httplib::Request&, httplib::Response& res) {
    Html(res, "微博登录",
         "<p>微博授权已完成，正在返回云枰……</p><p>如果窗口没有自动关闭，请关闭它并回到云枰。</p>");
}

void ServePublishHelpPage(const httplib::Request&, httplib::Response& res) {
    Html(res, "发表棋谱",
         "<p>云枰把棋谱按选定的格式复制到剪贴板，并打开所选网站的发帖页面，粘贴即可发表。</p>"
         "<h2 "
         "id=\"location\">发表位置</"
         "h2><p>选择要发帖的论坛或博客；打开页面后登录该网站，在正文中粘贴。</p>"
         "<h2 "
         "id=\"format\">棋谱格式</"
         "h2><p>纯文本适用于任何网站；UBB格式适用于论坛；HTML格式适用于博客，"
         "其中带棋盘的格式会嵌入可以演示的棋盘。</p>");
}

void ServeIphonePage(const httplib::Request&, httplib::Response& res) {
    Html(res, "云枰 iPhone/iPad版",
         "<p>云枰 iPhone/iPad版正在制作中，推出后将在这里提供下载。</p>"
         "<p>在此之前，请在电脑上使用云枰：<a href=\"/lumbrook/download.jsp\">下载云枰</a></p>");
}

// The maker's Weibo account, as the client's Help menu opens it on the Weibo host; this
// service stands in for that host.
void ServeWeiboAccountPage(const httplib::Request&, httplib::Response& res) {
    Html(res, "云枰的微博",
         "<p>这里是云枰的官方微博：新版本、竞技场的新对手和活动都在这里发布。</p>"
         "<p><a href=\"/lumbrook/lumbrook.htm\">云枰官方网站</a> · <a "
         "href=\"/lumbrook/download.jsp\">下载云枰</a>"
         " · <a href=\"/users/\">云枰用户中心</a></p>");
}

void ServeProductPage(const httplib::Request&, httplib::Response& res) {
    Html(res, "云枰",
         "<p>云枰 - 功能超强的中国象棋教学、电脑对弈和棋谱编辑软件。</p>"
         "<p>"
         "在云枰竞技场中挑战24位由弱到强的电脑对手，每净胜两局解锁下一位；成绩、排名和中断的对局都"
         "保存在用户中心。</p>"
         "<p><a href=\"/lumbrook/download.jsp\">下载云枰</a></p>");
}

}  // namespace server
