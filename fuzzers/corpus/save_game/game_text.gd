TGD	100
1a	m_SaveTime	19	"2026/12/13 01:02:00"
1a	m_GameDataTitle	24	"第一章「出会い」"
1a	m_RestoreSequence	10	"SeqAvgMain"
1a	m_RestoreSubParam	10	"sub\tparam"
15	m_GameDataOption	165
0b	m_IsSelecting	1
05	m_LastSelectNum	2
05	m_CancelSelectNum	3
1a	m_SelectHash	11	"main.txt:12"
20	m_SelectMenuItemList		11	{
1a	m_Text	0	""
1a	m_Label	0	""
0b	m_Enable	1
0b	m_Visible	1
0b	m_BeforeSelected	0
0b	m_UseGosub	0
1a	m_Text	6	"右へ"
1a	m_Label	6	"*RIGHT"
0b	m_Enable	1
0b	m_Visible	1
0b	m_BeforeSelected	1
0b	m_UseGosub	0
1a	m_Text	17	"左へ \"quoted\""
1a	m_Label	5	"*LEFT"
0b	m_Enable	0
0b	m_Visible	1
0b	m_BeforeSelected	0
0b	m_UseGosub	1
1a	m_Text	0	""
1a	m_Label	0	""
0b	m_Enable	1
0b	m_Visible	1
0b	m_BeforeSelected	0
0b	m_UseGosub	0
1a	m_Text	0	""
1a	m_Label	0	""
0b	m_Enable	1
0b	m_Visible	1
0b	m_BeforeSelected	0
0b	m_UseGosub	0
1a	m_Text	0	""
1a	m_Label	0	""
0b	m_Enable	1
0b	m_Visible	1
0b	m_BeforeSelected	0
0b	m_UseGosub	0
1a	m_Text	0	""
1a	m_Label	0	""
0b	m_Enable	1
0b	m_Visible	1
0b	m_BeforeSelected	0
0b	m_UseGosub	0
1a	m_Text	0	""
1a	m_Label	0	""
0b	m_Enable	1
0b	m_Visible	1
0b	m_BeforeSelected	0
0b	m_UseGosub	0
1a	m_Text	0	""
1a	m_Label	0	""
0b	m_Enable	1
0b	m_Visible	1
0b	m_BeforeSelected	0
0b	m_UseGosub	0
1a	m_Text	0	""
1a	m_Label	0	""
0b	m_Enable	1
0b	m_Visible	1
0b	m_BeforeSelected	0
0b	m_UseGosub	0
1a	m_Text	0	""
1a	m_Label	0	""
0b	m_Enable	1
0b	m_Visible	1
0b	m_BeforeSelected	0
0b	m_UseGosub	0
21	}
05	m_Hold_WaitClick	1
05	m_Hold_WaitTime	2
05	m_Hold_WaitTime_TimeLeft	1500
05	m_Hold_EndOfMovie	4
05	m_Hold_EndOfLayerActionAll	5
05	m_Hold_EndOfLayerActionSeparate	6
1a	m_Hold_EndOfLayerActionSeparate_LayerName	16	"$CHAR:SeqAvgMain"
05	m_Hold_EndOfBGM	7
05	m_Hold_EndOfBGV	8
05	m_Hold_EndOfSE	9
05	m_Hold_EndOfVoice	10
05	m_NameIdentifyMode	3
0b	m_IgnoreKinsoku	1
05	m_LastDialogResult	-1
20	GxMessageLogElement		2	{
1a	m_Name	0	""
1a	m_Message	15	"narration\nline"
0b	m_IgnoreKinsoku	0
0b	m_DisenableAutoNewline	1
0b	m_ShowNameByText	1
1a	m_VoiceFileName	0	""
05	m_VoiceCharID	0
1a	m_VoiceFileName	14	"voice/k001.ogg"
05	m_VoiceCharID	12
1a	m_VoiceFileName	0	""
05	m_VoiceCharID	0
1a	m_VoiceFileName	0	""
05	m_VoiceCharID	0
1a	m_Name	6	"香織"
1a	m_Message	21	"「こんにちは」"
0b	m_IgnoreKinsoku	1
0b	m_DisenableAutoNewline	0
0b	m_ShowNameByText	1
1a	m_VoiceFileName	0	""
05	m_VoiceCharID	0
1a	m_VoiceFileName	14	"voice/k001.ogg"
05	m_VoiceCharID	12
1a	m_VoiceFileName	0	""
05	m_VoiceCharID	0
1a	m_VoiceFileName	0	""
05	m_VoiceCharID	0
21	}
0b	m_HideWindowByCommandFlag	1
05	m_VariablesSize	1
06	m_ValueType	7
07	m_IntOfFloat	2
05	m_Scope	9
1a	m_Name	2	"ei"
05	m_VariablesSize	1
06	m_ValueType	7
07	m_IntOfFloat	1
05	m_Scope	6
1a	m_Name	2	"gi"
05	m_pScriptEntitySize	1
1a	m_ScriptName	8	"main.txt"
05	m_VariablesSize	1
06	m_ValueType	7
07	m_IntOfFloat	3
05	m_Scope	3
1a	m_Name	2	"si"
1a	m_Name	11	"MAIN_WORKER"
20	m_ExecStack	GxRillExecStackElement	2	{
05	m_BlockType	1
05	m_Line	7
05	m_Pos	14
1a	m_ScriptName	8	"main.txt"
05	m_VariablesSize	1
06	m_ValueType	10
07	m_IntOfFloat	4608308318706860032
05	m_Scope	1
1a	m_Name	1	"f"
20	m_OpcodeList	GxRillVariable	15	{
06	m_ValueType	253
07	m_Int	4
06	m_ValueType	25
1a	m_Str	3	"SUB"
06	m_ValueType	253
07	m_Int	2
06	m_ValueType	7
07	m_IntOfFloat	1
06	m_ValueType	253
07	m_Int	4
06	m_ValueType	25
1a	m_Str	3	"two"
06	m_ValueType	253
07	m_Int	5
06	m_ValueType	253
07	m_Int	12
06	m_ValueType	7
07	m_IntOfFloat	3
06	m_ValueType	253
07	m_Int	13
06	m_ValueType	253
07	m_Int	12
06	m_ValueType	7
07	m_IntOfFloat	2
06	m_ValueType	253
07	m_Int	10
06	m_ValueType	7
07	m_IntOfFloat	66
06	m_ValueType	25
1a	m_Str	4	"call"
21	}
05	m_OpcodePos	15
05	m_BlockType	1
05	m_Line	14
05	m_Pos	3
1a	m_ScriptName	8	"main.txt"
05	m_VariablesSize	2
06	m_ValueType	39
05	m_ArraySize	3
06	m_ValueType	7
07	m_IntOfFloat	1
06	m_ValueType	25
1a	m_Str	3	"two"
06	m_ValueType	254
05	m_Scope	1
1a	m_Name	1	"_"
06	m_ValueType	25
1a	m_Str	4	"3two"
05	m_Scope	1
1a	m_Name	1	"m"
20	m_OpcodeList	GxRillVariable	5	{
06	m_ValueType	253
07	m_Int	2
06	m_ValueType	7
07	m_IntOfFloat	3
06	m_ValueType	253
07	m_Int	42
06	m_ValueType	253
07	m_Int	8
06	m_ValueType	25
1a	m_Str	2	"si"
21	}
05	m_OpcodePos	5
21	}
20	m_ValueStack	GxRillVariable	1	{
06	m_ValueType	7
07	m_IntOfFloat	3
21	}
06	m_ValueType	254
1a	m_FileName	13	"bgm/theme.ogg"
05	m_Loop	0
06	m_StartSeekPosTime	1200
06	m_LoopPosTime	3400
05	m_FadeInTime	500
05	m_CharID	0
1a	m_FileName	0	""
05	m_Loop	0
06	m_StartSeekPosTime	0
06	m_LoopPosTime	0
05	m_FadeInTime	0
05	m_CharID	0
1a	m_FileName	0	""
05	m_Loop	0
06	m_StartSeekPosTime	0
06	m_LoopPosTime	0
05	m_FadeInTime	0
05	m_CharID	0
1a	m_FileName	11	"se/door.wav"
05	m_Loop	1
06	m_StartSeekPosTime	30
06	m_LoopPosTime	0
05	m_FadeInTime	0
05	m_CharID	0
1a	m_FileName	0	""
05	m_Loop	0
06	m_StartSeekPosTime	0
06	m_LoopPosTime	0
05	m_FadeInTime	0
05	m_CharID	0
1a	m_FileName	0	""
05	m_Loop	0
06	m_StartSeekPosTime	0
06	m_LoopPosTime	0
05	m_FadeInTime	0
05	m_CharID	0
1a	m_FileName	0	""
05	m_Loop	0
06	m_StartSeekPosTime	0
06	m_LoopPosTime	0
05	m_FadeInTime	0
05	m_CharID	0
1a	m_FileName	14	"voice/k001.ogg"
05	m_Loop	1
06	m_StartSeekPosTime	0
06	m_LoopPosTime	0
05	m_FadeInTime	0
05	m_CharID	12
1a	m_FileName	0	""
05	m_Loop	0
06	m_StartSeekPosTime	0
06	m_LoopPosTime	0
05	m_FadeInTime	0
05	m_CharID	0
1a	m_FileName	0	""
05	m_Loop	0
06	m_StartSeekPosTime	0
06	m_LoopPosTime	0
05	m_FadeInTime	0
05	m_CharID	0
20	m_Layers		2	{
1a	m_Name	19	"$BGLAYER:SeqAvgMain"
05	m_X	10
1a	m_Name	19	"$EVLAYER:SeqAvgMain"
05	m_X	-20
21	}
