// The grammar of view style sheets: an optional "@charset" rule, "@import" rules, then
// rulesets of simple selectors (an element name or "*" with "#" id and "." class
// qualifiers) and declarations whose values are one identifier, number, string or hash.
//
// The parser is pushed one token at a time by parseStyleSheet (cssparser.cpp), with
// the CSSFile being parsed as its extra argument. Token values are heap QByteArrays
// (null for punctuation); every value on the stack is owned by the stack until an
// action takes it, and the destructors below free what a failed parse leaves.
//
// Errors: a token that does not fit inside a rule is a syntax error of the file; one
// that does not fit at the top level (outside every rule) only ends the sheet read so
// far, and the parse starts again from "stylesheet". To tell the two apart, the first
// token of every rule is reduced at once to a symbol whose action marks the rule as
// begun (charset_start, import_start, element_name, qualifier, dot), and each whole
// rule marks its end.

%include {
#include "player/css/cssfile.h"
#include "player/css/cssgrammaractions.h"
#include "player/css/cssparser.h"

#include <QByteArray>
#include <QString>

#include <utility>
}

%name cssParser
%token_prefix CSSTOK_
%extra_argument { CSSFile *file }
%start_symbol stylesheet

%token_type { QByteArray * }
%token_destructor { (void)file; delete $$; }

%syntax_error {
    (void)yymajor;
    (void)yyminor;
    reportSyntaxError(*file);
}

// The grammar is left-recursive throughout, so the stack stays a few entries deep;
// should it ever overflow, the file is dropped like one with a syntax error.
%stack_overflow { file->setError(); }

// In the order of the scanner's rules. INVALID (an unterminated string) and STRAY (any
// other single character) appear in no rule: they are syntax errors inside a rule.
%token LBRACE RBRACE COMMA DOT SEMICOLON COLON STAR STRING INVALID IDENT HASH
       IMPORT_SYM CHARSET_SYM NUMBER STRAY.

%type import_uri { QByteArray * }
%destructor import_uri { delete $$; }
%type element_name { QByteArray * }
%destructor element_name { delete $$; }
%type property_value { QByteArray * }
%destructor property_value { delete $$; }
%type hexcolor { QByteArray * }
%destructor hexcolor { delete $$; }
%type qualifier { SelectorToken * }
%destructor qualifier { delete $$; }
%type class_qualifier { SelectorToken * }
%destructor class_qualifier { delete $$; }
%type qualifiers { SelectorTokenList * }
%destructor qualifiers { delete $$; }
%type selector { SelectorTokenList * }
%destructor selector { delete $$; }
%type selector_list { SelectorList * }
%destructor selector_list { delete $$; }
%type declaration { Declaration * }
%destructor declaration { delete $$; }
%type declaration_list { DeclarationList * }
%destructor declaration_list { delete $$; }

stylesheet ::= charset_rule import_rules rulesets.

charset_rule ::= charset_start STRING(S) SEMICOLON. {
    file->selectorSet().setCharset(QString::fromLatin1(*S));
    delete S;
    file->endRule();
}
charset_rule ::= .
charset_start ::= CHARSET_SYM. { file->beginRule(); }

import_rules ::= import_rules import_rule.
import_rules ::= .
import_rule ::= import_start import_uri(U) SEMICOLON. {
    file->addImport(*U);
    delete U;
    file->endRule();
}
import_start ::= IMPORT_SYM. { file->beginRule(); }
import_uri(A) ::= STRING(S). { A = S; }

rulesets ::= rulesets ruleset.
rulesets ::= .
ruleset ::= selector(S) selector_list(L) LBRACE declaration(D) declaration_list(DL) RBRACE. {
    L->prepend(std::move(*S));
    delete S;
    if (D) {
        DL->prepend(std::move(*D));
        delete D;
    }
    addRulesetToSelectors(*file, *L, *DL);
    delete L;
    delete DL;
    file->endRule();
}

selector_list(A) ::= selector_list(L) COMMA selector(S). {
    A = L;
    A->append(std::move(*S));
    delete S;
}
selector_list(A) ::= . { A = new SelectorList; }

selector(A) ::= element_name(E) qualifiers(Q). {
    A = Q;
    applyElement(*E, *A);
    delete E;
}
selector(A) ::= qualifier(F) qualifiers(Q). {
    A = Q;
    A->prepend(std::move(*F));
    delete F;
    applyElement(QByteArrayLiteral("*"), *A);
}

qualifiers(A) ::= qualifiers(Q) qualifier(F). {
    A = Q;
    A->append(std::move(*F));
    delete F;
}
qualifiers(A) ::= . { A = new SelectorTokenList; }

qualifier(A) ::= HASH(H). {
    A = new SelectorToken{std::move(*H), SelectorToken::Id};
    delete H;
    file->beginRule();
}
qualifier(A) ::= class_qualifier(C). { A = C; }
class_qualifier(A) ::= dot IDENT(I). {
    A = new SelectorToken{std::move(*I), SelectorToken::Class};
    delete I;
}
dot ::= DOT. { file->beginRule(); }

element_name(A) ::= IDENT(I). {
    A = I;
    file->beginRule();
}
element_name(A) ::= STAR. {
    A = new QByteArray(QByteArrayLiteral("*"));
    file->beginRule();
}

declaration(A) ::= IDENT(N) COLON property_value(V). {
    A = new Declaration{std::move(*N), std::move(*V)};
    delete N;
    delete V;
}
declaration(A) ::= . { A = nullptr; }

declaration_list(A) ::= declaration_list(L) SEMICOLON declaration(D). {
    A = L;
    if (D) {
        A->append(std::move(*D));
        delete D;
    }
}
declaration_list(A) ::= . { A = new DeclarationList; }

property_value(A) ::= IDENT(V). { A = V; }
property_value(A) ::= NUMBER(V). { A = V; }
property_value(A) ::= STRING(V). { A = V; }
property_value(A) ::= hexcolor(V). { A = V; }
hexcolor(A) ::= HASH(H). { A = H; }
