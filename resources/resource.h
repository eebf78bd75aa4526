/* Resource and control ids, shared by zarvok.rc and the C++ views. */
#pragma once

/* Dialog templates */
#define IDD_MAIN 101
/* Dialog templates share one range of numbers, so each needs its own; the control numbers further
   down start afresh in each dialog. */
#define IDD_PROMPT 102
#define IDD_FINANCES 104
#define IDD_VISIT 105
#define IDD_SHOP 107
#define IDD_FIGHT 108
#define IDD_HOSPITAL 109
#define IDD_HISTORY 110
#define IDD_INSTALL 111
#define IDD_SPLASH 112
#define IDD_HIGHSCORES 113
#define IDD_NAME 114
#define IDD_ABOUT 115
#define IDD_DOCS 116

/* Icons: the program, the hospital, and the five loan sharks' faces in roster order */
#define IDI_APP 1
#define IDI_HOSPITAL 3
/* The first of five consecutive icons, so the faces take 201 to 205 and other icons must keep out
   of that range. */
#define IDI_SHARK_FIRST 201
#define IDI_SHARK_COUNT 5

/* Bitmaps, the cursor and the rich-text documents */
#define IDB_TREND_MARKS 101
#define IDB_BANNER 102
#define IDR_HAND_CURSOR 101
/* Shares 101 with the cursor and a bitmap without a clash, because Windows finds a resource by its
   type as well as its number. */
#define IDR_STORY 101
#define IDR_WARNING 102
#define IDR_DOCS 103

/* MIDI */
#define IDM_OPENING_SCORE 101
#define IDM_OPENING_LAMENT 102

/* Sounds (WAVE) */
#define IDW_OPENING_TUNE 1
/* beatingSound() adds 0 to 4 to this, giving 101 to 105. The five must stay consecutive, as Sound
   has no enumerators for them. */
#define IDW_BEATING_FIRST 101
#define IDW_BEATING_COUNT 5
/* From here to IDW_RUN each number is also the value of a Sound enumerator, so a change here
   carries through to resourceOf(). */
#define IDW_MONEY 201
#define IDW_DUMP 202
#define IDW_HOSPITAL 203
#define IDW_LAW 204
#define IDW_KILLED 205
#define IDW_TOP_SCORE 206
#define IDW_RATS 207
#define IDW_DOGS 208
#define IDW_LOSS 209
#define IDW_SHOP_DONE 401
#define IDW_KNIFE 501
#define IDW_PISTOL 502
#define IDW_SHOT_GUN 503
#define IDW_MACHINE_GUN 504
#define IDW_FLAME_THROWER 505
#define IDW_DYNAMITE 506
#define IDW_EXPLOSION 507
#define IDW_DISRUPTER 508
#define IDW_RUN 509
/* sharkTalkSound() counts from day 1 and so takes one off: day 1 gives 601 and day 3 gives 603. */
#define IDW_SHARK_TALK_FIRST 601
#define IDW_SHARK_TALK_COUNT 4

/* Main window (101) */
#define IDC_MARKET_LIST 10
/* Windows reserves control ids 1 and 2 for IDOK and IDCANCEL; the controls named here stay clear
   of both. */
#define IDC_HOLDINGS_LIST 11
#define IDC_LOG 12
#define IDC_BUY 201
#define IDC_SELL 202
#define IDC_FINANCES 203
#define IDC_DUMP 204
#define IDC_SHOPPING 205
#define IDC_HOSPITAL 206
#define IDC_HEALTH_BAR 207
#define IDC_NEW_GAME 208
#define IDC_HIGH_SCORES 209
#define IDC_ABOUT 210
#define IDC_DOCS 211
#define IDC_SOUND 220
#define IDC_TOMORROW 300
#define IDC_CASH 501
#define IDC_BANK 502
#define IDC_DEBT 503
#define IDC_DAY 504
#define IDC_RANK 506
#define IDC_HOLDINGS_BOX 507
/* The labels from cash to rank carry their value's number plus 100: 501 and 601 for cash, 506 and
   606 for rank. */
#define IDC_CASH_LABEL 601
#define IDC_BANK_LABEL 602
#define IDC_DEBT_LABEL 603
#define IDC_DAY_LABEL 604
#define IDC_RANK_LABEL 606
#define IDC_HEALTH_LABEL 607
#define IDC_HEALTH_PANEL 701
#define IDC_DAY_PANEL 702
#define IDC_RANK_PANEL 703
#define IDC_CASH_PANEL 704
#define IDC_BANK_PANEL 705
#define IDC_DEBT_PANEL 706
#define IDC_CHART 707

/* Quantity prompt (102) */
#define IDC_PROMPT_MESSAGE 101
#define IDC_PROMPT_NUMBER 102
#define IDC_PROMPT_QUESTION 103

/* Finances (104) */
#define IDC_DEPOSIT_SOME 101
#define IDC_DEPOSIT_ALL 102
#define IDC_DEPOSIT_ALL_BUT 103
#define IDC_WITHDRAW_ALL 104
#define IDC_WITHDRAW_SOME 105
#define IDC_WITHDRAW_ALL_BUT 106
#define IDC_AMOUNT 107
#define IDC_DO_IT 108
/* The fight's IDC_ENEMY is 109 too, so a control number means something only together with its
   dialog; listViewColumns therefore keys its entries by both. */
#define IDC_LOAN_LIST 109
#define IDC_BORROW 110
#define IDC_REPAY 111
#define IDC_FINANCES_CASH 112
#define IDC_FINANCES_BANK 113
#define IDC_FINANCES_DEBT 114
#define IDC_PENALTY_NOTICE 115

/* Loan-shark visit (105) */
#define IDC_VISIT_ICON 101
#define IDC_VISIT_STORY 102
#define IDC_REPAY_LOAN 201
#define IDC_DONT_PAY 202

/* Shop (107) */
#define IDC_STORE_LIST 101
#define IDC_SHOP_BUY 102
/* The shop's second list. The two have different columns, so each has its own listViewColumns
   entry under IDD_SHOP. */
#define IDC_MINE_LIST 103
#define IDC_SHOP_SELL 104
#define IDC_SHOP_CASH 105
#define IDC_SHOP_NOTICE 106

/* Fight (108) */
#define IDC_FIGHT_LOG 102
#define IDC_SURRENDER 103
#define IDC_RUN 104
#define IDC_BRIBE 105
#define IDC_FIGHT 106
#define IDC_WEAPON_LIST 107
#define IDC_FIGHT_HEALTH 108
#define IDC_ENEMY 109
#define IDC_LEFT 110

/* Hospital (109) */
#define IDC_HOSPITAL_HEALTH 101
#define IDC_HOSPITAL_SLIDER 102
#define IDC_HOSPITAL_COST 103
#define IDC_HOSPITAL_CASH 104

/* Viewing History (110) */
#define IDC_HISTORY_CHART 101
#define IDC_HISTORY_LIST 102

/* Splash (112) */
#define IDC_WARNING 102

/* High scores (113) and the name dialog (114) */
#define IDC_SCORES_LIST 101
#define IDC_SCORES_CODE 102
#define IDC_CODE_TO_CLIPBOARD 103
/* Belongs to dialog 114, which is why it may equal IDC_SCORES_LIST of dialog 113. */
#define IDC_NAME 101

/* Installation (111) */
#define IDC_CHANGE_FOLDER 101
#define IDC_INSTALL_FOLDER 102

/* About (115) */
#define IDC_LINK_EMAIL 101
#define IDC_LINK_WEB 102
#define IDC_LINK_MUSIC 103

/* Documentation (116) */
#define IDC_DOC_TEXT 101
