#version 430 core
// Metallic-roughness shading: Cook-Torrance with the GGX distribution, Smith's
// shadowing (Schlick-GGX) and Schlick's Fresnel for ten point lights with
// inverse-square falloff, plus a dim sky-and-ground ambient so the parts that
// no lamp reaches still show their shape. The colour goes to output 0, its
// part brighter than 1 to output 1 for the bloom.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

in VS_OUT {
    vec3 WorldPos;
    vec2 TexCoords;
    mat3 TBN;
} fs_in;

uniform sampler2D albedoMap;    // sRGB-encoded
uniform sampler2D normalMap;    // tangent space, +y towards the top of the image
uniform sampler2D metallicMap;
uniform sampler2D roughnessMap;
uniform sampler2D aoMap;

const int LIGHTS = 10;
uniform vec3 lightPositions[LIGHTS];
uniform vec3 lightColors[LIGHTS];
uniform vec3 camPos;

const float PI = 3.14159265359;
const vec3 SKY = vec3(0.10, 0.13, 0.20);
const vec3 GROUND = vec3(0.025, 0.024, 0.028);

vec3 SrgbToLinear(vec3 c)
{
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

float Pow5(float x)
{
    float x2 = x * x;
    return x2 * x2 * x;
}

vec3 FresnelSchlickRoughness(float cosTheta, vec3 F0, float roughness)
{
    return F0 + (max(vec3(1.0 - roughness), F0) - F0) * Pow5(clamp(1.0 - cosTheta, 0.0, 1.0));
}

vec3 Sky(vec3 direction)
{
    return mix(GROUND, SKY, clamp(direction.y * 0.5 + 0.5, 0.0, 1.0));
}

void main()
{
    vec3 albedo = SrgbToLinear(texture(albedoMap, fs_in.TexCoords).rgb);
    float metallic = texture(metallicMap, fs_in.TexCoords).r;
    float roughness = clamp(texture(roughnessMap, fs_in.TexCoords).r, 0.05, 1.0);
    float ao = texture(aoMap, fs_in.TexCoords).r;
    vec3 tangentNormal = texture(normalMap, fs_in.TexCoords).xyz * 2.0 - 1.0;

    vec3 N = normalize(fs_in.TBN * tangentNormal);
    vec3 V = normalize(camPos - fs_in.WorldPos);
    float cosView = dot(N, V);
    float NdotV = max(cosView, 1e-4);
    vec3 F0 = mix(vec3(0.04), albedo, metallic);

    // What does not depend on the light is worked out once: the GGX distribution's a^2, the
    // Schlick-GGX k, the view's shadowing term (in specularScale) and the diffuse colour.
    float a = roughness * roughness;
    float a2 = a * a;
    float r = roughness + 1.0;
    float k = r * r / 8.0;
    float specularScale = a2 * NdotV / ((NdotV * (1.0 - k) + k) * PI);
    vec3 diffuse = albedo * ((1.0 - metallic) / PI);

    // A light of colour c at distance d adds (diffuse * (1 - F) + F * S) * c * N.L / d^2, with
    // Schlick's F = F0 + (1 - F0) * f and S the specular term. Only c is a colour there, so the
    // loop sums the lights' colours weighted by (1 - f), by f * S and by S, and the surface's
    // colours are applied once after it. The light and half vectors are never built either, only
    // their dot products: for H = (V + L) / |V + L|, |V + L|^2 = 2 + 2 V.L. Every operation saved
    // here is saved ten times for each pixel.
    vec3 diffuseLight = vec3(0.0);
    vec3 grazingLight = vec3(0.0);
    vec3 specularLight = vec3(0.0);
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 toLight = lightPositions[i] - fs_in.WorldPos;
        float distance2 = max(dot(toLight, toLight), 1e-4);
        float inverseDistance = inversesqrt(distance2);
        float cosLight = dot(N, toLight) * inverseDistance;
        float NdotL = max(cosLight, 0.0);
        float VdotL = dot(V, toLight) * inverseDistance;
        float inverseHalfLength = inversesqrt(max(2.0 + 2.0 * VdotL, 1e-8));
        float NdotH = max((cosView + cosLight) * inverseHalfLength, 0.0);
        float HdotV = (1.0 + VdotL) * inverseHalfLength;

        float f = Pow5(max(1.0 - HdotV, 0.0));                                    // Schlick
        float d = NdotH * NdotH * (a2 - 1.0) + 1.0;                               // GGX
        float S = specularScale * NdotL /                                         // D * G / (4 N.V N.L)
                  (d * d * (NdotL * (1.0 - k) + k) * (4.0 * NdotV * NdotL + 1e-4));
        float irradiance = NdotL * inverseDistance * inverseDistance;
        diffuseLight += lightColors[i] * (irradiance * (1.0 - f));
        grazingLight += lightColors[i] * (irradiance * f * S);
        specularLight += lightColors[i] * (irradiance * S);
    }
    vec3 Lo = (vec3(1.0) - F0) * (diffuse * diffuseLight + grazingLight) + F0 * specularLight;

    vec3 kS = FresnelSchlickRoughness(NdotV, F0, roughness);
    vec3 kD = (vec3(1.0) - kS) * (1.0 - metallic);
    vec3 reflected = Sky(reflect(-V, N)) * mix(1.0, 0.35, roughness);
    vec3 ambient = (kD * albedo * Sky(N) + kS * reflected) * ao;

    vec3 color = ambient + Lo;
    FragColor = vec4(color, 1.0);
    float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
    BrightColor = luminance > 1.0 ? vec4(color, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
